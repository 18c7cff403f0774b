/*
 * Passes calls on a handle to the node behind it. Node() locks the weak pointer for the length of
 * the call, so the node cannot be destroyed halfway through, and a null result falls through to
 * the neutral answer. Settings return the handle either way, so a chain goes on after the tween
 * has gone. Complete goes through TweenManager, which holds its list still while callbacks run and
 * compacts it afterwards.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenNode.h"

namespace engine {

Tween& Tween::Eased(Ease ease) { return Eased(ease, DEFAULT_OVERSHOOT); }

Tween& Tween::Eased(Ease ease, float overshoot) {
    if (auto n = Node()) n->Eased(ease, overshoot);
    return *this;
}

Tween& Tween::Eased(const AnimationCurve& curve) { return Eased(std::make_shared<const AnimationCurve>(curve)); }

Tween& Tween::Eased(std::shared_ptr<const AnimationCurve> curve) {
    if (auto n = Node()) n->SetCurve(std::move(curve));
    return *this;
}

Tween& Tween::Repeat(int loops, LoopType type) {
    // Also ignored once the node has started, so the loop count cannot change under a position
    // already counted in rounds.
    if (auto n = Node(); n && !n->Owner() && !n->IsStarted()) n->Repeat(loops, type);
    return *this;
}

Tween& Tween::BoundTo(const Lifetime& owner) {
    if (auto n = Node()) n->BoundTo(owner.LifeToken());
    return *this;
}

Tween& Tween::Targeting(const Lifetime& target) {
    if (auto n = Node()) n->Targeting(target);
    return *this;
}

Tween& Tween::WhenDone(std::function<void()> callback) {
    if (auto n = Node()) n->SetOnComplete(std::move(callback));
    return *this;
}

Tween& Tween::Pause() {
    if (auto n = Node(); n && !n->Owner()) n->SetPaused(true);
    return *this;
}

Tween& Tween::Play() {
    // No owner check, unlike Pause: a node paused before it joined a sequence can still have the
    // flag cleared.
    if (auto n = Node()) n->SetPaused(false);
    return *this;
}

bool Tween::IsActive() const {
    auto n = Node();
    // A node whose target is gone stays alive until its next move kills it, so the target is
    // checked here too.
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
