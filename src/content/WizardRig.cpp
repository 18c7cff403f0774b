#include "content/WizardRig.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/presentation/Animator.h"

namespace content {
namespace {
// Arm rest angles about the shoulder (degrees about x: negative raises the arm forward).
constexpr float ARM_DOWN = 20.f;
}  // namespace

engine::Animator* WizardRig::FindAnimator() { return Object().GetComponentInChildren<engine::Animator>(); }

void WizardRig::Start() {
    if (body) _bodyRest = body->LocalPosition();
    if (head) _headRest = head->LocalPosition();
}

void WizardRig::Update() {
    _clock += engine::Time::DeltaTime();
    engine::Animator* anim = FindAnimator();
    std::string state = anim ? anim->CurrentState() : "Idle";
    const float t = anim ? anim->StateTime() : 0.f;
    const bool menu = anim && anim->GetBool("IsMainMenu");
    const bool casting = anim && anim->GetBool("isCastingSpell");
    // Back in the menu a finished duel's victory or defeat gives way to the menu pose.
    if (anim && menu && (state == "Win" || state == "Lose")) anim->Play("Idle");

    float bob = 0.03f * std::sin(_clock * 2.2f);
    float lean = 0.f;        // degrees about x, positive leans back
    float spin = 0.f;        // degrees about y
    float hop = 0.f;
    float arm = ARM_DOWN;    // wand arm about x
    float armSide = 0.f;     // wand arm about z
    float other = ARM_DOWN;
    float headNod = 0.f;

    if (state == "Attack") {
        const float k = std::min(1.f, t / 0.25f);
        arm = -100.f * k + ARM_DOWN * (1.f - k);
        lean = -8.f * k;
    } else if (state == "Hit") {
        const float k = std::sin(std::min(1.f, t / 0.4f) * 3.14159f);
        lean = 18.f * k;
        headNod = 15.f * k;
        arm = ARM_DOWN + 25.f * k;
    } else if (state == "Win") {
        hop = 0.25f * std::abs(std::sin(t * 6.f));
        spin = std::fmod(t * 180.f, 360.f);
        arm = -150.f;
        other = -150.f;
    } else if (state == "Lose") {
        const float k = std::min(1.f, t / 0.8f);
        lean = 75.f * k;
        headNod = 30.f * k;
        bob = 0.f;
    } else if (casting) {
        arm = -70.f + 12.f * std::sin(_clock * 9.f);
        armSide = 14.f * std::cos(_clock * 9.f);
        bob *= 0.5f;
    } else if (menu) {
        other = -10.f;
        arm = 5.f + 6.f * std::sin(_clock * 1.5f);
    } else {
        arm = -25.f;  // fight stance: wand up
        bob *= 1.5f;
    }

    if (body) {
        body->SetLocalPosition(_bodyRest + glm::vec3(0.f, bob + hop, 0.f));
        body->SetLocalEulerAngles({lean, spin, 0.f});
    }
    if (head) head->SetLocalEulerAngles({headNod, 0.f, 0.f});
    if (handArm) handArm->SetLocalEulerAngles({arm, 0.f, armSide});
    if (otherArm) otherArm->SetLocalEulerAngles({other, 0.f, 0.f});
}

}  // namespace content
