#include "platform/tween/Tween.h"

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenNode.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) { return SetEase(ease, DEFAULT_OVERSHOOT); }

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (auto n = Node()) n->SetEase(ease, overshoot);
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) { return SetEase(std::make_shared<const AnimationCurve>(curve)); }

Tween& Tween::SetEase(std::shared_ptr<const AnimationCurve> curve) {
    if (auto n = Node()) n->SetCurve(std::move(curve));
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto n = Node(); n && !n->Owner() && !n->IsStarted()) n->SetLoops(loops, type);
    return *this;
}

Tween& Tween::SetLink(const Lifetime& owner) {
    if (auto n = Node()) n->SetLink(owner.LifeToken());
    return *this;
}

Tween& Tween::SetTarget(const Lifetime& target) {
    if (auto n = Node()) n->SetTarget(target);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto n = Node()) n->SetOnComplete(std::move(callback));
    return *this;
}

Tween& Tween::Pause() {
    if (auto n = Node(); n && !n->Owner()) n->SetPaused(true);
    return *this;
}

Tween& Tween::Play() {
    if (auto n = Node()) n->SetPaused(false);
    return *this;
}

bool Tween::IsActive() const {
    auto n = Node();
    return n && n->IsAlive() && !n->TargetGone();
}

bool Tween::IsPlaying() const {
    auto n = Node();
    return n && n->IsAlive() && !n->TargetGone() && !n->IsPaused();
}

void Tween::Kill() {
    if (auto n = Node()) n->Kill();
}

void Tween::Complete(bool withInnerCallbacks) {
    if (auto n = Node()) TweenManager::CompleteNode(n, withInnerCallbacks);
}

float Tween::Duration(bool includeLoops) const {
    auto n = Node();
    if (!n) return 0.f;
    return static_cast<float>(includeLoops ? n->TotalDuration() : n->LoopDuration());
}

float Tween::Elapsed(bool includeLoops) const {
    auto n = Node();
    if (!n) return 0.f;
    return static_cast<float>(includeLoops ? n->TotalElapsed() : n->LoopElapsed());
}

int Tween::CompletedLoops() const {
    auto n = Node();
    return n ? n->CompletedLoops() : 0;
}

}  // namespace engine
