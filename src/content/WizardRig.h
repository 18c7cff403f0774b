#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {
class Animator;
}

namespace content {

// Moves a wizard model's bones from its animation state machine: the pose for the menu, the
// fight stance, drawing (the wand hand circles), the attack (a thrust towards the opponent),
// a hit, the victory dance and the defeat. The head and the wand hand really move, so what
// follows them (the opponent's status panel, the wand glow) moves with them.
class WizardRig : public engine::Component {
    ENGINE_CLONEABLE(WizardRig)
public:
    // Set in the model template.
    engine::Ref<engine::SceneObject> body;
    engine::Ref<engine::SceneObject> head;
    engine::Ref<engine::SceneObject> handArm;  // the wand arm; its child is the hand bone
    engine::Ref<engine::SceneObject> otherArm;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // The last angles given to a bone and the rotation they made: a bone that still has that
    // rotation and gets the same angles again is left as it is (no trigonometry).
    struct BonePose {
        glm::vec3 degrees{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        bool set = false;
    };
    // The model's animator, found once and looked for again only once it is gone or hidden.
    engine::Animator* FindAnimator();
    engine::Animator* SearchAnimator();  // the search itself, when the one found before is gone
    static void Pose(engine::SceneObject& bone, const glm::vec3& degrees, BonePose& last);
    // The state shown, told by its slot in the animator's list of states.
    enum class Shown { Attack, Hit, Win, Lose, Other };
    Shown ShownState(const engine::Animator& anim);
    [[gnu::noinline]] void TakeStateSlots(const engine::Animator& anim);
    engine::Ref<engine::Animator> _animator;
    int _menuSlot = 0, _castingSlot = 0;  // its two bools the pose reads, taken when it is found
    int _attackSlot = -1, _hitSlot = -1, _winSlot = -1, _loseSlot = -1;
    std::uint64_t _statesSeen = 0;  // the animator's StatesVersion when they were taken
    BonePose _bodyPose, _headPose, _handArmPose, _otherArmPose;
    glm::vec3 _bodyRest{0.f}, _headRest{0.f};
    float _clock = 0.f;
};

}  // namespace content
