/*
 * Turns each hit into a fixed loss of hit points and keeps the status panel moving with the head.
 * The panel follows by adding each frame's head movement to its position, so OnCreated records
 * where the head starts. The count is held both here and in the status, and TakeDamage lowers
 * both.
 */
#include "tutorial/ScarecrowController.h"

#include <algorithm>

#include "duel/CharacterStatus.h"
#include "platform/presentation/Haptics.h"
#include "platform/tween/ObjectTweens.h"
#include "tutorial/TutorialController.h"

namespace {

constexpr float WOBBLE_DURATION = 1.f;
constexpr float WOBBLE_STRENGTH = 10.f;
constexpr float WOBBLE_VIBRATO = 10.f;
constexpr float WOBBLE_RANDOMNESS = 90.f;

}  // namespace

::CharacterStatus* ScarecrowController::CharacterStatus() const { return _characterStatus.Get(); }

void ScarecrowController::OnCreated() {
    if (auto* head = _head.Get()) _headLastFramePos = head->Position();
}

void ScarecrowController::OnFirstFrame() {
    if (auto* status = CharacterStatus()) status->SetUpStatus(static_cast<float>(_hp), _name, _flag);
}

void ScarecrowController::OnFrame() {
    auto* head = _head.Get();
    if (head == nullptr) return;
    const glm::vec3 now = head->Position();
    const glm::vec3 d = now - _headLastFramePos;
    if (auto* status = CharacterStatus()) {
        // A head movement of 0.02 units to the right shifts the panel by 2; its depth stays as it
        // is.
        engine::SceneObject& panel = status->Object();
        panel.SetLocalPosition(panel.LocalPosition() +
                               glm::vec3(STATUS_FOLLOW_SCALE * d.x, STATUS_FOLLOW_SCALE * d.y, 0.f));
    }
    _headLastFramePos = now;
}

void ScarecrowController::TakeDamage(int /*damageAmount*/, bool /*isCritical*/) {
    engine::ObjectTweens::ShakeRotation(Object(), WOBBLE_DURATION, WOBBLE_STRENGTH, WOBBLE_VIBRATO, WOBBLE_RANDOMNESS,
                                        true)
        .BoundTo(*this);
    SetHp(_hp - DAMAGE_PER_HIT);
    if (auto* status = CharacterStatus()) status->DecreaseHP(static_cast<float>(DAMAGE_PER_HIT));
    engine::Haptics::Play(engine::HapticKind::MediumImpact);
}

void ScarecrowController::SetHp(int value) {
    // The current value is the upper bound, so hit points never rise; the inner max keeps the
    // bounds in order, as std::clamp requires. From 30, the third hit passes 0 and raises EndGame.
    _hp = std::clamp(value, 0, std::max(_hp, 0));
    if (value <= 0)
        if (auto* tutorial = TutorialController::Instance()) tutorial->EndGame.Raise();
}
