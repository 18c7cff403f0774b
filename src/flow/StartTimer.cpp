/*
 * Plays the countdown as one outer sequence that starts a separate inner sequence for each
 * element. The two are not chained: they stay in step only because their durations agree.
 */
#include "flow/StartTimer.h"

#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"

namespace {
constexpr float STEP_SECONDS = 1.f;
}  // namespace

void StartTimer::StartCount() {
    engine::Sequence count = engine::Sequence::Create();
    count.ThenCall([this] { AnimateOneSec(_number3.Get()); });
    count.ThenWait(STEP_SECONDS);
    count.ThenCall([this] { AnimateOneSec(_number2.Get()); });
    count.ThenWait(STEP_SECONDS);
    count.ThenCall([this] { AnimateOneSec(_number1.Get()); });
    count.ThenWait(STEP_SECONDS);
    count.ThenCall([this] {
        AnimateOneSec(_battle.Get());
        if (_battle && _plumParticle) engine::Spawn(_plumParticle, *GetScene(), _battle.Get());
    });
    count.BoundTo(*this);
}

// The steps add up to 0.1 + 0.05 + 0.4 + 0.15 + 0.3 = 1 s, the same as STEP_SECONDS, so one
// element vanishes as the next starts. A missing element is skipped without shifting the others,
// since the waits belong to StartCount.
void StartTimer::AnimateOneSec(engine::SceneObject* number) {
    if (!number) return;
    using engine::ObjectTweens;
    engine::Sequence second = engine::Sequence::Create();
    second.Then(ObjectTweens::Scale(*number, 1.2f, 0.1f));
    second.Then(ObjectTweens::Scale(*number, 1.0f, 0.05f));
    second.ThenWait(0.4f);
    second.Then(ObjectTweens::Scale(*number, 1.2f, 0.15f));
    // A full turn about z, not the shortest way (which would be no turn at all).
    second.Then(ObjectTweens::LocalRotate(*number, {0.f, 0.f, 360.f}, 0.3f, engine::RotateMode::Literal));
    second.With(ObjectTweens::Scale(*number, 0.f, 0.3f));
    second.BoundTo(*this);
}
