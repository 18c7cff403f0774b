#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenNode.h"

namespace engine::detail {

// A timeline of tweens, nested sequences and callbacks, each at its own start time.
//
// Its playback is a walk through the moments at which something begins or ends. At one
// moment, items that end there finish first (their completion callbacks run in Play), then the
// callbacks and item starts placed there run in the order they were added, so a callback that
// places an object comes before a move that starts from there. Between moments the running
// items advance together; a step that passes several moments plays each of them in turn.
// Played backwards (yoyo loops), it passes the same moments in reverse and runs the callbacks
// it passes. Items are placed while the sequence is built; once it plays, nothing can be added.
class SequenceNode final : public TweenNode {
public:
    SequenceNode();

    void Then(std::shared_ptr<TweenNode> child);
    void With(std::shared_ptr<TweenNode> child);
    void At(double time, std::shared_ptr<TweenNode> child);
    void ThenWait(double seconds);
    void ThenCall(std::function<void()> callback);
    void CallAt(double time, std::function<void()> callback);

    // Whether the node may be placed in this sequence; otherwise why not.
    const char* RefusalFor(const TweenNode* child) const;

protected:
    friend class TweenNode;  // its frames call RenderAt directly
    void OnStartup() override;
    void RenderAt(double time, Pass pass) override {
        // Most frames of a waiting sequence: nothing runs, and no moment comes before `time`.
        if (_running.empty() && time >= _time &&
            (_next == _moments.size() || _moments[_next].time > time + TIME_EPSILON)) {
            _time = time;
            return;
        }
        Move(time, pass);
    }
    void RestartLoop() override;

private:
    static const Steppers STEPPERS;
    struct Item {
        double start;
        double length;
        std::shared_ptr<TweenNode> child;  // none for a callback
        std::function<void()> callback;
    };
    enum class Kind : std::uint8_t { End, Begin, Call };
    struct Moment {
        double time;
        std::int64_t key;  // time in tenths of a microsecond, for ordering
        int item;
        Kind kind;
    };

    void Place(double start, std::shared_ptr<TweenNode> child);
    void PlaceCallback(double start, std::function<void()> callback);
    void BuildMoments();
    void Move(double time, Pass pass);
    void MoveRunning(double time, Pass pass);
    void Enter(const Moment& m, Pass pass);
    void Leave(const Moment& m, Pass pass);
    void Call(int item);
    void StartRunning(int item);
    void StopRunning(int item);

    std::vector<Item> _items;
    std::vector<Moment> _moments;
    std::vector<int> _running;  // the items between their start and end, in the order added
    std::size_t _next = 0;  // moments before this index have been passed
    double _time = 0.0;     // current time within the round
    double _lastStart = 0.0;
};

}  // namespace engine::detail
