#include "content/WizardRig.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Time.h"
#include "platform/presentation/Animator.h"

namespace content {
namespace {
// Arm rest angles about the shoulder (degrees about x: negative raises the arm forward).
constexpr float ARM_DOWN = 20.f;
}  // namespace

engine::Animator* WizardRig::FindAnimator() {
    // The one found before stands while the search from the rig would still reach it: it is
    // below the rig and every object on the way is active.
    if (engine::Animator* anim = _animator.Get(); anim && !anim->IsDestroying()) {
        for (const engine::SceneObject* o = &anim->Object(); o && o->ActiveSelf(); o = o->Parent())
            if (o == &Object()) return anim;
    }
    return SearchAnimator();
}

engine::Animator* WizardRig::SearchAnimator() {
    engine::Animator* anim = Object().GetComponentInChildren<engine::Animator>();
    _animator = anim;
    if (anim) {
        _menuSlot = anim->BoolSlot("IsMainMenu");
        _castingSlot = anim->BoolSlot("isCastingSpell");
        TakeStateSlots(*anim);
    }
    return anim;
}

void WizardRig::TakeStateSlots(const engine::Animator& anim) {
    _attackSlot = anim.StateSlot("Attack");
    _hitSlot = anim.StateSlot("Hit");
    _winSlot = anim.StateSlot("Win");
    _loseSlot = anim.StateSlot("Lose");
    _statesSeen = anim.StatesVersion();
}

WizardRig::Shown WizardRig::ShownState(const engine::Animator& anim) {
    if (anim.StatesVersion() != _statesSeen) TakeStateSlots(anim);
    const int state = anim.CurrentSlot();
    if (state < 0) return Shown::Other;  // no state, which no slot taken stands for
    return state == _attackSlot ? Shown::Attack
           : state == _hitSlot  ? Shown::Hit
           : state == _winSlot  ? Shown::Win
           : state == _loseSlot ? Shown::Lose
                                : Shown::Other;
}

void WizardRig::Pose(engine::SceneObject& bone, const glm::vec3& degrees, BonePose& last) {
    // Bit for bit, which is cheaper than float compares: the rotation kept is a copy of the
    // bone's, so equal bits mean nothing turned the bone since; angles equal in value but not
    // in bits (0 and -0) only make the same rotation again.
    const glm::quat now = bone.LocalRotation();
    if (last.set && std::memcmp(&degrees, &last.degrees, sizeof degrees) == 0 &&
        std::memcmp(&now, &last.rotation, sizeof now) == 0)
        return;
    bone.SetLocalEulerAngles(degrees);
    last.degrees = degrees;
    last.rotation = bone.LocalRotation();
    last.set = true;
}

void WizardRig::OnFirstFrame() {
    if (body) _bodyRest = body->LocalPosition();
    if (head) _headRest = head->LocalPosition();
}

void WizardRig::OnFrame() {
    _clock += engine::Time::DeltaTime();
    engine::Animator* anim = FindAnimator();
    // The state as it was when the frame began (the menu may send a finished duel's pose back
    // to Idle below, which shows from the next frame on).
    Shown shown = Shown::Other;
    float t = 0.f;
    if (anim) {
        shown = ShownState(*anim);
        t = anim->StateTime();
    }
    // The parameters are read only where the pose depends on them.
    const auto menu = [&] { return anim && anim->GetBool(_menuSlot); };
    const auto casting = [&] { return anim && anim->GetBool(_castingSlot); };
    // Back in the menu a finished duel's victory or defeat gives way to the menu pose.
    if ((shown == Shown::Win || shown == Shown::Lose) && menu()) anim->Play("Idle");

    float bob = 0.03f * std::sin(_clock * 2.2f);
    float lean = 0.f;        // degrees about x, positive leans back
    float spin = 0.f;        // degrees about y
    float hop = 0.f;
    float arm = ARM_DOWN;    // wand arm about x
    float armSide = 0.f;     // wand arm about z
    float other = ARM_DOWN;
    float headNod = 0.f;

    if (shown == Shown::Attack) {
        const float k = std::min(1.f, t / 0.25f);
        arm = -100.f * k + ARM_DOWN * (1.f - k);
        lean = -8.f * k;
    } else if (shown == Shown::Hit) {
        const float k = std::sin(std::min(1.f, t / 0.4f) * 3.14159f);
        lean = 18.f * k;
        headNod = 15.f * k;
        arm = ARM_DOWN + 25.f * k;
    } else if (shown == Shown::Win) {
        hop = 0.25f * std::abs(std::sin(t * 6.f));
        spin = std::fmod(t * 180.f, 360.f);
        arm = -150.f;
        other = -150.f;
    } else if (shown == Shown::Lose) {
        const float k = std::min(1.f, t / 0.8f);
        lean = 75.f * k;
        headNod = 30.f * k;
        bob = 0.f;
    } else if (casting()) {
        arm = -70.f + 12.f * std::sin(_clock * 9.f);
        armSide = 14.f * std::cos(_clock * 9.f);
        bob *= 0.5f;
    } else if (menu()) {
        other = -10.f;
        arm = 5.f + 6.f * std::sin(_clock * 1.5f);
    } else {
        arm = -25.f;  // fight stance: wand up
        bob *= 1.5f;
    }

    if (engine::SceneObject* b = body.Get()) {
        b->SetLocalPosition(_bodyRest + glm::vec3(0.f, bob + hop, 0.f));
        Pose(*b, {lean, spin, 0.f}, _bodyPose);
    }
    if (engine::SceneObject* h = head.Get()) Pose(*h, {headNod, 0.f, 0.f}, _headPose);
    if (engine::SceneObject* a = handArm.Get()) Pose(*a, {arm, 0.f, armSide}, _handArmPose);
    if (engine::SceneObject* o = otherArm.Get()) Pose(*o, {other, 0.f, 0.f}, _otherArmPose);
}

}  // namespace content
