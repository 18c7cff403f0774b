#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/GameObject.h"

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
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::GameObject> head;
    engine::Ref<engine::GameObject> handArm;  // the wand arm; its child is the hand bone
    engine::Ref<engine::GameObject> otherArm;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Animator* FindAnimator();
    glm::vec3 _bodyRest{0.f}, _headRest{0.f};
    float _clock = 0.f;
};

}  // namespace content
