/*
 * Builds a timeline through a chainable handle. The calls that add something first go through
 * Open, which locks the sequence's node and the item's node and lets the sequence refuse; what
 * passes is forwarded to the node. The settings go to the base Tween instead, and both kinds
 * return this handle as a Sequence so the chain can go on.
 */
#include "platform/tween/Sequence.h"

#include <string>

#include "platform/core/DebugLog.h"
#include "platform/tween/SequenceNode.h"
#include "platform/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Create() { return Sequence(TweenManager::Make<detail::SequenceNode>()); }

// A handle without a live sequence gives an empty result silently, a refused item gives one with a
// log line. The result shares ownership of both nodes, so neither can be freed while the item is
// being added.
Sequence::Opened Sequence::Open(const Tween* item, const char* what) const {
    std::shared_ptr<detail::TweenNode> base = Node();
    if (!base || !base->IsSequence()) return {};
    Opened opened{std::static_pointer_cast<detail::SequenceNode>(std::move(base)), item ? item->Node() : nullptr};
    // Must come before RefusalFor, which reads a null child as "no item" and would accept it.
    if (item && !opened.item) {
        DebugLog::Log(std::string("Sequence: cannot ") + what + ": the tween has ended");
        return {};
    }
    if (const char* refusal = opened.sequence->RefusalFor(opened.item.get())) {
        DebugLog::Log(std::string("Sequence: cannot ") + what + ": " + refusal);
        return {};
    }
    return opened;
}

Sequence& Sequence::Then(const Tween& tween) {
    if (Opened o = Open(&tween, "append")) o.sequence->Then(std::move(o.item));
    return *this;
}

Sequence& Sequence::With(const Tween& tween) {
    if (Opened o = Open(&tween, "join")) o.sequence->With(std::move(o.item));
    return *this;
}

Sequence& Sequence::At(float time, const Tween& tween) {
    if (Opened o = Open(&tween, "insert")) o.sequence->At(time, std::move(o.item));
    return *this;
}

Sequence& Sequence::ThenWait(float seconds) {
    if (Opened o = Open(nullptr, "append an interval")) o.sequence->ThenWait(seconds);
    return *this;
}

Sequence& Sequence::ThenCall(detail::Callback callback) {
    if (Opened o = Open(nullptr, "append a callback")) o.sequence->ThenCall(std::move(callback));
    return *this;
}

Sequence& Sequence::CallAt(float time, detail::Callback callback) {
    if (Opened o = Open(nullptr, "insert a callback")) o.sequence->CallAt(time, std::move(callback));
    return *this;
}

Sequence& Sequence::Repeat(int loops, LoopType type) {
    // Qualified, since a plain Repeat would call this method again without end.
    Tween::Repeat(loops, type);
    return *this;
}

Sequence& Sequence::BoundTo(const Lifetime& owner) {
    Tween::BoundTo(owner);
    return *this;
}

Sequence& Sequence::Targeting(const Lifetime& target) {
    Tween::Targeting(target);
    return *this;
}

Sequence& Sequence::WhenDone(std::function<void()> callback) {
    Tween::WhenDone(std::move(callback));
    return *this;
}

}  // namespace engine
