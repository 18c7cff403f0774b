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

Sequence& Sequence::Append(const Tween& tween) {
    if (auto s = Open(&tween, "append")) s->Append(tween.Node());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto s = Open(&tween, "join")) s->Join(tween.Node());
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (auto s = Open(&tween, "insert")) s->Insert(time, tween.Node());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = Open(nullptr, "append an interval")) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto s = Open(nullptr, "append a callback")) s->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (auto s = Open(nullptr, "insert a callback")) s->InsertCallback(time, std::move(callback));
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::SetLink(const Lifetime& owner) {
    Tween::SetLink(owner);
    return *this;
}

Sequence& Sequence::SetTarget(const Lifetime& target) {
    Tween::SetTarget(target);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}

}  // namespace engine
