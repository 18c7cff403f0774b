#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/tween/Callback.h"
#include "platform/tween/NodePool.h"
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
    void ThenCall(Callback&& callback);
    void CallAt(double time, Callback&& callback);

    // Whether the node may be placed in this sequence; otherwise why not.
    const char* RefusalFor(const TweenNode* child) const;

protected:
    friend class TweenNode;  // its frames call RenderAt directly
    void OnStartup() override;
    void RenderAt(double time, Pass pass) override { Render<false, false>(time, pass); }
    // RenderAt for a sequence that a quick step or an item's seek has just found neither
    // interrupted nor inside one that is. TopLevel: a quick step's, inside no sequence, so
    // only its own end can interrupt it.
    template <bool TopLevel>
    void RenderLive(double time, Pass pass) {
        Render<true, TopLevel>(time, pass);
    }
    template <bool Live, bool TopLevel>
    void Render(double time, Pass pass) {
        // Most frames: forwards, with no moment before `time`; Move's steps for that case.
        if (time >= _time && _nextTime > time + TIME_EPSILON) {
            if (!_running.empty()) {
                if (!(time > _time)) return;
                if constexpr (Live) {
                    if (!SeekRunning<TopLevel>(time, pass)) return;
                } else {
                    MoveRunning(time, pass);
                    if (Interrupted()) return;
                }
            }
            _time = time;
            return;
        }
        Move(time, pass);
    }
    void RestartLoop() override;

private:
    static const Steppers STEPPERS;
    struct Item {
        Item(double start, std::shared_ptr<TweenNode>&& child, double length)
            : start(start), length(length), child(std::move(child)) {}
        Item(double start, Callback&& callback) : start(start), length(0.0), callback(std::move(callback)) {}
        double start;
        double length;
        std::shared_ptr<TweenNode> child;  // none for a callback
        Callback callback;
    };
    // An item between its start and end, with what its frames need at hand.
    struct Running {
        int item;
        TweenNode* child;
        Seeker seek;
        double start;
    };
    enum class Kind : std::uint8_t { End, Begin, Call };
    struct Moment {
        double time;
        std::int64_t key;     // time in tenths of a microsecond, for ordering
        std::uint32_t order;  // among moments of one key (see BuildMoments)
        int item;
        Kind kind;
    };

    void Place(double start, std::shared_ptr<TweenNode>&& child);
    void PlaceCallback(double start, Callback&& callback);
    void BuildMoments();
    void Move(double time, Pass pass);
    void SetNext(std::size_t next) {
        _next = next;
        _nextTime = next < _moments.size() ? _moments[next].time : std::numeric_limits<double>::infinity();
    }
    void MoveRunning(double time, Pass pass) {
        if (_running.empty()) return;
        // The seekers need a sequence that is not interrupted; one that is seeks its first item
        // the general way and stops there, as it does after any item.
        if (Interrupted()) {
            SeekFirstInterrupted(time, pass);
            return;
        }
        SeekRunning(time, pass);
    }
    // Seeks the running items of a sequence not interrupted; false once one interrupts it.
    // The list is walked by pointer: only this sequence's own moves change it (Enter, Leave),
    // and whatever moves it from a seek's code (a Complete of it or of an owner) interrupts it.
    // Its room is made once, so its storage never moves.
    template <bool TopLevel = false>
    bool SeekRunning(double time, Pass pass) {
        for (const Running *r = _running.data(), *end = r + _running.size(); r != end; ++r) {
            r->seek(*r->child, time - r->start, pass);
            if (TopLevel ? !IsAlive() : Interrupted()) return false;
        }
        return true;
    }
    void SeekFirstInterrupted(double time, Pass pass);
    void Enter(const Moment& m, Pass pass);
    void Leave(const Moment& m, Pass pass);
    void Call(int item);
    // A sequence's lists live and die with it, often within a second: from the pool, not the heap.
    template <class T>
    using List = std::vector<T, PoolAllocator<T>>;
    List<Running>::iterator RunningAt(int item);
    void StartRunning(int item);
    void StopRunning(int item);

    List<Item> _items;
    List<Moment> _moments;
    List<Running> _running;  // in the order added
    std::size_t _next = 0;  // moments before this index have been passed
    double _nextTime = std::numeric_limits<double>::infinity();  // _next's time; none left: infinity
    double _time = 0.0;     // current time within the round
    double _lastStart = 0.0;
};

}  // namespace engine::detail
