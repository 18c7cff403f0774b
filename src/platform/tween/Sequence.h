#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace engine {

namespace detail {
class SequenceNode;
}

// A handle to a timeline of tweens, intervals and callbacks, built item by item:
//   Append         places an item at the current end (after the longest of the joined items);
//   Join           places it alongside the item added before it, starting at that item's start;
//   Insert         places it at a given time;
//   AppendInterval extends the end by a pause;
//   AppendCallback / InsertCallback place a call at the end or at a given time.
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

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetLink(const Lifetime& owner);
    Sequence& SetTarget(const Lifetime& target);
    Sequence& OnComplete(std::function<void()> callback);

private:
    std::shared_ptr<detail::SequenceNode> Open(const Tween* item, const char* what) const;
};

}  // namespace engine
