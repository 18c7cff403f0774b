#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

class AnimationCurve;

namespace detail {

class SequenceNode;
class ShakeTween;
class TransformTween;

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
// Starting values are read when the node first moves (Begin), never when it is built. A move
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
    void Eased(Ease ease, float overshoot);
    void SetCurve(std::shared_ptr<const AnimationCurve> curve);
    // loops < 0: forever. A node inside a sequence cannot loop forever (it plays once).
    void Repeat(int loops, LoopType type);
    void Targeting(const Lifetime& target);
    void BoundTo(Lifetime::Token owner);
    void SetOnComplete(std::function<void()> callback);
    void SetPaused(bool paused);
    void SetOwner(TweenNode* owner);

    // --- state ---
    bool IsAlive() const { return _ended == 0; }
    bool IsComplete() const { return (_ended & COMPLETE) != 0; }
    bool IsKilled() const { return (_ended & KILLED) != 0; }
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
    int CompletedLoops() const { return IsComplete() ? _loop + 1 : _loop; }
    long CreatedFrame() const { return _createdFrame; }
    TweenNode* Owner() const { return _owner; }
    const void* TargetId() const { return _extras ? _extras->targetId : nullptr; }
    bool TargetGone() const { return (_hasTarget && _target.expired()) || (_hasLink && _link.expired()); }
    // This node or a sequence holding it has been killed or completed (by a callback run
    // while it moves); the move in progress must stop.
    bool Interrupted() const {
        for (const TweenNode* n = this; n; n = n->_owner)
            if (n->_ended) return true;
        return false;
    }

    // --- playback ---
    // The common case of a frame for the tweens at the front of [from, end): plain tweens
    // (one round, top level, no target, link or sequence) of one leaf type and one shape,
    // whose values are written without a virtual call. Returns the index of the first tween it
    // did not handle (of another type or shape, or one that needs the general Advance).
    // Walks the list by pointer: the list does not change while the tweens step.
    using Slot = std::shared_ptr<TweenNode>;
    using Stepper = Slot* (*)(Slot* from, Slot* end, long frame, double dt);
    // Null while the node takes the general way.
    Stepper QuickStepper() const { return _stepper; }
    // SeekTotal for an item of a sequence, rendering a move within its one round without a
    // virtual call. Only for a node whose sequences are known not to be interrupted (their
    // loop over the running items checks that after each item).
    using Seeker = void (*)(TweenNode& node, double position, Pass pass);
    Seeker ItemSeeker() const { return _steppers->seek; }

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

    // The node now runs at the top level (TweenManager::Add).
    void Register(long frame);
    // The list of running tweens has changed (something ended or moved into a sequence).
    // Inline: the manager asks every frame.
    static void MarkListDirty() { _listDirty = true; }
    static bool TakeListDirty() { return std::exchange(_listDirty, false); }
    // Registered top-level nodes that have not ended.
    static int RunningCount();

protected:
    // The quick steps of one kind of node: a plain tween's first step (which reads the start
    // values) and its steps inside the round, linear or eased; the steps of any other started
    // node at the top level (a target, a link, loops, a sequence); and its seeks as an item.
    struct Steppers {
        Stepper first, linear, eased, guarded;
        Seeker seek;
    };
    // Leaf types hand their own steppers (LEAF_STEPPERS<Type>, below) so their frames skip the
    // virtual Apply.
    TweenNode(double duration, bool isSequence, const Steppers* steppers);

    template <class Leaf, bool Linear>
    static Slot* StepLeaves(Slot* at, Slot* end, long, double dt) {
        // A tween is quick only once started, and it starts in a frame after the one it was
        // built in.
        for (; at != end; ++at) {
            TweenNode& n = **at;
            if (n._stepper != &StepLeaves<Leaf, Linear>) break;
            const double next = n._local + dt;
            if (!(next < n._endLimit)) {
                n.FirstRound<Leaf>(dt);
                continue;
            }
            n._local = next;
            // Inside the round, 0 <= t < 1 (as a float at most 1): EasedProgress without its
            // checks for the ends.
            const float t = static_cast<float>(next * n._invDuration);
            n.ApplyAs<Leaf>(Linear ? t : n.QuickProgress(t));
        }
        return at;
    }
    template <class Leaf>
    static Slot* StepFirst(Slot* at, Slot* end, long frame, double dt) {
        for (; at != end; ++at) {
            TweenNode& n = **at;
            if (n._stepper != &StepFirst<Leaf>) break;
            if (n._createdFrame >= frame) continue;  // starts in the next frame
            // Advance's first move of a plain tween: Begin, then Run.
            n._started = true;
            n.UpdateQuick();
            if constexpr (std::is_same_v<Leaf, TweenNode>)
                n.OnStartup();
            else
                static_cast<Leaf&>(n).Leaf::OnStartup();
            if (n.Interrupted()) continue;
            n.FirstRound<Leaf>(dt);
        }
        return at;
    }
    // Advance for a started node at the top level: its target and link first, then Run, whose
    // move inside the round renders here without a virtual call.
    template <class Node, bool Timeline>
    [[gnu::always_inline]] void GuardedFrame(double dt) {
        if (TargetGone()) {
            Kill();
            return;
        }
        if (!(dt < (_duration - _local) - TIME_EPSILON)) {
            Run(dt, Pass::Play);
            return;
        }
        _local += dt;
        RenderAs<Node, Timeline, true>(EffectiveTime(), Pass::Play);
    }
    template <class Node, bool Timeline>
    static Slot* StepGuarded(Slot* at, Slot* end, long, double dt) {
        for (; at != end; ++at) {
            TweenNode& n = **at;
            if (n._stepper != &StepGuarded<Node, Timeline>) break;
            n.GuardedFrame<Node, Timeline>(dt);
        }
        return at;
    }
    // StepGuarded for sequences and the moves and shakes they play: these alternate in the
    // list, so one loop takes all three kinds rather than one stepper's call for each run.
    static Slot* StepScene(Slot* at, Slot* end, long, double dt);
    // SeekTotal's short way (a started item of one round moving on within it), whose
    // Interrupted() check reduces to the node's own flags here (see ItemSeeker).
    template <class Node, bool Timeline>
    static void SeekItem(TweenNode& n, double position, Pass pass) {
        if (n._itemInRound && !n.TargetGone()) {
            // A node of one round never counts a completed round nor turns (yoyo): its
            // TotalElapsed() and EffectiveTime() are exactly _local.
            const double now = n._local;
            const double room = n._duration - n._local;
            if (position >= now && position - now < room - TIME_EPSILON) {
                n._local += position - now;
                if constexpr (Timeline) {
                    n.RenderAs<Node, Timeline, false>(n._local, pass);
                } else {
                    // Inside the round, as in StepLeaves: EasedProgress without its checks for the ends.
                    const float t = static_cast<float>(n._local * n._invDuration);
                    n.ApplyAs<Node>(!n._hasCurve && n._ease == Ease::Linear ? t : n.QuickProgress(t));
                }
                return;
            }
        }
        n.SeekTotal(position, pass);
    }
    // RenderAt without a virtual call, for a node just found not interrupted. Timeline: the
    // node renders through its own RenderLive (sequences); otherwise it is a leaf that applies
    // its progress. TopLevel: the node is inside no sequence (a quick step's).
    template <class Node, bool Timeline, bool TopLevel>
    void RenderAs(double time, Pass pass) {
        if constexpr (Timeline)
            static_cast<Node&>(*this).template RenderLive<TopLevel>(time, pass);
        else
            ApplyAs<Node>(EasedProgress(time));
    }
    // Run for a started leaf at the top level in its first round, with Apply called directly
    // (RenderAt of a leaf in its first round applies the progress at _local). Out of line, so
    // the quick loop keeps its registers for itself.
    template <class Leaf>
    [[gnu::noinline]] void FirstRound(double dt) {
        const double room = _duration - _local;
        if (dt < room - TIME_EPSILON) {
            _local += dt;
            ApplyAs<Leaf>(EasedProgress(_local));
            return;
        }
        const double left = dt > room ? dt - room : 0.0;
        _local = _duration;
        ApplyAs<Leaf>(EasedProgress(_local));
        if (Interrupted()) return;
        if (_loops >= 0 && _loop + 1 >= _loops) {
            Finish(Pass::Play);
            return;
        }
        if (NextRound(Pass::Play)) Run(left, Pass::Play);
    }
    template <class Leaf>
    void ApplyAs(float p) {
        if constexpr (std::is_same_v<Leaf, TweenNode>)
            Apply(p);
        else
            static_cast<Leaf&>(*this).Leaf::Apply(p);
    }
    template <class Leaf, Stepper Guarded = &StepGuarded<Leaf, false>>
    static constexpr Steppers LEAF_STEPPERS{&StepFirst<Leaf>, &StepLeaves<Leaf, true>, &StepLeaves<Leaf, false>,
                                            Guarded, &SeekItem<Leaf, false>};
    // Moves and shakes: their started frames step with the sequences' (StepScene).
    template <class Leaf>
    static constexpr const Steppers* SCENE_LEAF_STEPPERS = &LEAF_STEPPERS<Leaf, &StepScene>;

    void SetDuration(double duration) {
        _duration = duration;
        _invDuration = duration > 0.0 ? 1.0 / duration : 0.0;
        _endLimit = duration - TIME_EPSILON;
    }
    float EasedProgress(double time) const {
        // The end is exactly 1, whatever the rounding of the reciprocal.
        const float t = time < _duration ? static_cast<float>(time * _invDuration) : 1.f;
        if (_hasCurve) return CurveProgress(t);
        // The two shapes nearly every tween uses, without the call.
        if (_ease == Ease::Linear && t > 0.f) return t < 1.f ? t : 1.f;
        if (_ease == Ease::OutQuad && t > 0.f) return t < 1.f ? t * (2.f - t) : 1.f;
        return Easing::Evaluate(_ease, t, _overshoot);
    }
    float QuickProgress(float t) const {
        if (_hasCurve) return CurveProgress(t);
        if (_ease == Ease::OutQuad) return t < 1.f ? t * (2.f - t) : 1.f;
        return Easing::Evaluate(_ease, t, _overshoot);
    }
    float CurveProgress(float t) const;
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
    // What most tweens never set, kept apart so the per-frame fields stay together; taken
    // from the pool when first needed.
    struct Extras {
        const void* targetId = nullptr;
        std::shared_ptr<const AnimationCurve> curve;
        std::function<void()> onComplete;
    };
    struct ExtrasDeleter {
        void operator()(Extras* e) const;
    };

    Extras& MakeExtras();
    // Picks the quick stepper that applies now, or none, and whether SeekItem may take its short way.
    void UpdateQuick() {
        const bool runs = _steppers && !_ended && !_paused && !_owner;
        const bool plain = runs && !_isSequence && _loops == 1 && !_hasTarget && !_hasLink;
        if (!runs) {
            _stepper = nullptr;
            // A node in a sequence never leaves it; one at the top level keeps false here.
            _itemInRound = _owner && _started && !_ended && _loops == 1;
        } else if (!_started)
            _stepper = plain ? _steppers->first : nullptr;
        else if (!plain)
            _stepper = _steppers->guarded;
        else
            _stepper = (!_hasCurve && _ease == Ease::Linear) ? _steppers->linear : _steppers->eased;
    }
    void Begin();
    // Advance's loop once the node has started.
    double Run(double dt, Pass pass);
    // Run's turn to the next round, after one that did not finish the node; false: stop here.
    bool NextRound(Pass pass);
    void Finish(Pass pass);
    void Backward(double position, Pass pass);
    double EffectiveTime() const { return (_loopType == LoopType::Yoyo && (_loop & 1)) ? _duration - _local : _local; }
    void Uncount();

    double _duration;
    double _invDuration;  // a multiply per frame instead of a divide
    double _endLimit;     // a quick step stays below this time: the end less the epsilon
    Stepper _stepper = nullptr;
    const Steppers* _steppers;
    double _local = 0.0;  // time into the current round, counted forwards
    int _loop = 0;        // rounds completed before the current one
    int _loops = 1;
    long _createdFrame = 0;
    float _overshoot = DEFAULT_OVERSHOOT;
    Ease _ease = DEFAULT_EASE;
    LoopType _loopType = LoopType::Restart;
    bool _isSequence;
    bool _started = false;
    // Killed, completed or both, as bits: the checks after each piece of user code read one byte.
    static constexpr std::uint8_t COMPLETE = 1, KILLED = 2;
    std::uint8_t _ended = 0;
    bool _paused = false;
    bool _hasTarget = false;
    bool _hasLink = false;
    bool _hasCurve = false;
    bool _counted = false;  // in RunningCount
    bool _itemInRound = false;  // in a sequence, started, alive, one round: SeekItem's short way applies
    static inline bool _listDirty = false;
    TweenNode* _owner = nullptr;
    // Read every frame by the nodes that have them, so kept here rather than in the extras.
    Lifetime::Token _target;
    Lifetime::Token _link;
    std::unique_ptr<Extras, ExtrasDeleter> _extras;
};

}  // namespace detail
}  // namespace engine
