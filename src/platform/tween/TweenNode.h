#pragma once

#include <functional>
#include <memory>

#include "platform/core/Lifetime.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

class AnimationCurve;

namespace detail {

// Whether a move through a timeline runs the callbacks placed in it: Play runs them (and the
// completion callbacks of tweens inside sequences); Jump skips them (completing, rewinding).
enum class Pass { Play, Jump };

// Moments closer than this are the same moment (a microsecond): sequence times are sums of
// single-precision durations, and "reaches 0.5 s" must not slip a frame over a rounding.
inline constexpr double TIME_EPSILON = 1e-6;

// Something that plays over game time: a value tween or a sequence. It keeps what both share:
// the length of one round, the loops, the position (completed rounds plus the time into the
// current one), the completion callback, and the liveness of its target and link owner (a
// node whose target or link is gone ends quietly: no callback, no further writes).
//
// Start values are read when the node first moves (Begin), never when it is built. A move
// that reaches the end of a round hands back the time it did not use, so a sequence neither
// loses nor gains time. Callbacks run from inside a move may kill or complete anything,
// this node included: every loop that runs user code checks Interrupted() afterwards.
class TweenNode {
public:
    TweenNode(double duration, bool isSequence);
    virtual ~TweenNode();
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    // --- configuration ---
    void SetEase(Ease ease, float overshoot);
    void SetCurve(std::shared_ptr<const AnimationCurve> curve);
    // loops < 0: forever. A node inside a sequence cannot loop forever (it plays once).
    void SetLoops(int loops, LoopType type);
    void SetTarget(const Lifetime& target);
    void SetLink(const Lifetime::Token& owner);
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    void SetPaused(bool paused) { _paused = paused; }
    void SetOwner(TweenNode* owner);
    void SetCreatedFrame(long frame) { _createdFrame = frame; }

    // --- state ---
    bool IsAlive() const { return !_killed && !_complete; }
    bool IsComplete() const { return _complete; }
    bool IsKilled() const { return _killed; }
    bool IsPaused() const { return _paused; }
    bool IsStarted() const { return _started; }
    bool IsSequence() const { return _isSequence; }
    bool LoopsForever() const { return _loops < 0; }
    int Loops() const { return _loops; }
    double LoopDuration() const { return _duration; }
    // Infinity for a node that loops forever.
    double TotalDuration() const;
    double LoopElapsed() const { return _local; }
    double TotalElapsed() const { return _loop * _duration + _local; }
    int CompletedLoops() const { return _complete ? _loop + 1 : _loop; }
    long CreatedFrame() const { return _createdFrame; }
    TweenNode* Owner() const { return _owner; }
    const void* TargetId() const { return _targetId; }
    bool TargetGone() const { return (_hasTarget && _target.expired()) || (_hasLink && _link.expired()); }
    // This node or a sequence holding it has been killed or completed (by a callback run
    // while it moves); the move in progress must stop.
    bool Interrupted() const;

    // --- playback ---
    // Moves forward by dt game seconds; returns the part of dt left over after the end.
    double Advance(double dt, Pass pass);
    // Moves to a position counted over all rounds, forwards or backwards (sequence items).
    void SeekTotal(double position, Pass pass);
    // Jumps to the end (of the current round when it loops forever) and completes. Its own
    // completion callback runs only with Pass::Play; the callers decide.
    void JumpToEnd(Pass pass);
    // Back to the state before it first moved, keeping the start values it read.
    void RewindAll();
    void Kill();
    void RunOnComplete();

    // The list of running tweens has changed (something ended or moved into a sequence).
    static void MarkListDirty();
    static bool TakeListDirty();

protected:
    void SetDuration(double duration) { _duration = duration; }
    float EasedProgress(double time) const;
    float StartProgress() const;
    // Reads start values; runs once, on the first move.
    virtual void OnStartup() {}
    // Writes the value for an eased progress (leaf tweens).
    virtual void Apply(float progress) { (void)progress; }
    // Shows the state at a time within one round.
    virtual void RenderAt(double time, Pass pass);
    // Back to the start of a round (restart loops).
    virtual void RestartLoop();

private:
    void Begin();
    void Finish(Pass pass);
    void Backward(double position, Pass pass);
    double EffectiveTime() const;

    double _duration;
    double _local = 0.0;  // time into the current round, counted forwards
    int _loop = 0;        // rounds completed before the current one
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = DEFAULT_EASE;
    float _overshoot = DEFAULT_OVERSHOOT;
    bool _isSequence;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _paused = false;
    bool _hasTarget = false;
    bool _hasLink = false;
    long _createdFrame = 0;
    TweenNode* _owner = nullptr;
    const void* _targetId = nullptr;
    std::shared_ptr<const AnimationCurve> _curve;
    Lifetime::Token _target;
    Lifetime::Token _link;
    std::function<void()> _onComplete;
};

}  // namespace detail
}  // namespace engine
