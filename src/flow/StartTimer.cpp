#include "flow/StartTimer.h"

#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"

namespace {
constexpr float STEP_SECONDS = 1.f;
}  // namespace

void StartTimer::StartCount() {
    engine::Sequence count = engine::Sequence::Create();
    count.AppendCallback([this] { AnimateOneSec(_number3.Get()); });
    count.AppendInterval(STEP_SECONDS);
    count.AppendCallback([this] { AnimateOneSec(_number2.Get()); });
    count.AppendInterval(STEP_SECONDS);
    count.AppendCallback([this] { AnimateOneSec(_number1.Get()); });
    count.AppendInterval(STEP_SECONDS);
    count.AppendCallback([this] {
        AnimateOneSec(_battle.Get());
        if (_battle && _plumParticle) engine::Instantiate(_plumParticle, *GetScene(), _battle.Get());
    });
    count.SetLink(*this);
}

void StartTimer::AnimateOneSec(engine::GameObject* number) {
    if (!number) return;
    using engine::ObjectTweens;
    engine::Sequence second = engine::Sequence::Create();
    second.Append(ObjectTweens::Scale(*number, 1.2f, 0.1f));
    second.Append(ObjectTweens::Scale(*number, 1.0f, 0.05f));
    second.AppendInterval(0.4f);
    second.Append(ObjectTweens::Scale(*number, 1.2f, 0.15f));
    // A full turn about z, not the shortest way (which would be no turn at all).
    second.Append(ObjectTweens::LocalRotate(*number, {0.f, 0.f, 360.f}, 0.3f, engine::RotateMode::Literal));
    second.Join(ObjectTweens::Scale(*number, 0.f, 0.3f));
    second.SetLink(*this);
}
