#pragma once

#include <functional>

#include "platform/tween/Callback.h"
#include "platform/tween/Tween.h"

namespace engine {

namespace detail {
class SequenceNode;
}

// A handle to a timeline of tweens, intervals and callbacks. It is built like a sentence, item
// by item: "then this, with that alongside it, then wait, then call":
//   Then(tween)          places an item at the current end (after the longest of the joined items);
//   With(tween)          places it alongside the item added before it, starting at that item's start;
//   At(time, tween)      places it at a given time;
//   ThenWait(seconds)    extends the end by a pause;
//   ThenCall(callback)   places a call at the end; CallAt(time, callback) at a given time.
// The handle's own settings read the same way as a tween's: Repeat, BoundTo, Targeting, WhenDone.
// Callbacks at one time run in the order they were added. Items can be added only in the
// frame the sequence is built (before it plays), and only tweens that have not started yet;
// anything else is refused with a line in the debug log. Each item's start values are read
// when the sequence reaches it. A restarting loop puts the items' targets back to their start
// values; a yoyo loop plays the timeline backwards and runs the callbacks it passes. A
// sequence has no easing of its own (its items have theirs). Completing a sequence skips the
// callbacks inside it (see Tween::Complete) but runs the sequence's own completion callback.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenNode> node) : Tween(std::move(node)) {}

    // A new empty sequence; it first plays in the next frame.
    static Sequence Create();

    Sequence& Then(const Tween& tween);
    Sequence& With(const Tween& tween);
    Sequence& At(float time, const Tween& tween);
    Sequence& ThenWait(float seconds);
    Sequence& ThenCall(detail::Callback callback);
    Sequence& CallAt(float time, detail::Callback callback);

    Sequence& Repeat(int loops, LoopType type = LoopType::Restart);
    Sequence& BoundTo(const Lifetime& owner);
    Sequence& Targeting(const Lifetime& target);
    Sequence& WhenDone(std::function<void()> callback);

private:
    explicit Sequence(Tween&& made) : Tween(std::move(made)) {}
    // The sequence, when it may take the item (or a setting, without an item), and the item's node.
    struct Opened {
        std::shared_ptr<detail::SequenceNode> sequence;
        std::shared_ptr<detail::TweenNode> item;
        explicit operator bool() const { return sequence != nullptr; }
    };
    Opened Open(const Tween* item, const char* what) const;
};

}  // namespace engine
