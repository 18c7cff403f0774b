#include "platform/tween/Sequence.h"

#include <string>

#include "platform/core/DebugLog.h"
#include "platform/tween/SequenceNode.h"
#include "platform/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Create() { return Sequence(TweenManager::Make<detail::SequenceNode>().Node()); }

std::shared_ptr<detail::SequenceNode> Sequence::Open(const Tween* item, const char* what) const {
    std::shared_ptr<detail::TweenNode> base = Node();
    if (!base || !base->IsSequence()) return nullptr;
    auto node = std::static_pointer_cast<detail::SequenceNode>(base);
    std::shared_ptr<detail::TweenNode> child = item ? item->Node() : nullptr;
    if (item && !child) {
        DebugLog::Log(std::string("Sequence: cannot ") + what + ": the tween has ended");
        return nullptr;
    }
    if (const char* refusal = node->RefusalFor(child.get())) {
        DebugLog::Log(std::string("Sequence: cannot ") + what + ": " + refusal);
        return nullptr;
    }
    return node;
}

Sequence& Sequence::Then(const Tween& tween) {
    if (auto s = Open(&tween, "append")) s->Then(tween.Node());
    return *this;
}

Sequence& Sequence::With(const Tween& tween) {
    if (auto s = Open(&tween, "join")) s->With(tween.Node());
    return *this;
}

Sequence& Sequence::At(float time, const Tween& tween) {
    if (auto s = Open(&tween, "insert")) s->At(time, tween.Node());
    return *this;
}

Sequence& Sequence::ThenWait(float seconds) {
    if (auto s = Open(nullptr, "append an interval")) s->ThenWait(seconds);
    return *this;
}

Sequence& Sequence::ThenCall(std::function<void()> callback) {
    if (auto s = Open(nullptr, "append a callback")) s->ThenCall(std::move(callback));
    return *this;
}

Sequence& Sequence::CallAt(float time, std::function<void()> callback) {
    if (auto s = Open(nullptr, "insert a callback")) s->CallAt(time, std::move(callback));
    return *this;
}

Sequence& Sequence::Repeat(int loops, LoopType type) {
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
