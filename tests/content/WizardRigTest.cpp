#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "content/Models.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/AnimatorController.h"

using namespace engine;

namespace {
bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class WizardRigTest : public testing_support::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        wizard = &Spawn(content::BuildWizard("Wizard", {}), SceneRef());
        arm = wizard->FindInHierarchy("Arm_R");
        head = wizard->FindInHierarchy("head");
        animator = wizard->GetComponentInChildren<Animator>();
        ASSERT_TRUE(arm && head && animator);
    }
    SceneObject* wizard = nullptr;
    SceneObject* arm = nullptr;
    SceneObject* head = nullptr;
    Animator* animator = nullptr;
};
}  // namespace

TEST_F(WizardRigTest, AHeldPoseStaysAndComesBackAfterTheBoneWasTurnedOrAnotherPoseWasShown) {
    Frames(1);
    const glm::quat stance = arm->LocalRotation();
    const glm::quat still = head->LocalRotation();
    Frames(5);
    EXPECT_TRUE(SameBits(arm->LocalRotation(), stance));
    // Something else turns the bones between two frames: the next frame poses them again.
    arm->SetLocalEulerAngles({0.f, 90.f, 0.f});
    head->SetLocalRotation(glm::quat(0.f, 0.f, 1.f, 0.f));
    Frames(1);
    EXPECT_TRUE(SameBits(arm->LocalRotation(), stance));
    EXPECT_TRUE(SameBits(head->LocalRotation(), still));
    // Drawing circles the wand hand every frame; the stance is back once it stops.
    animator->SetBool("isCastingSpell", true);
    glm::quat before = arm->LocalRotation();
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        EXPECT_FALSE(SameBits(arm->LocalRotation(), before)) << "frame " << i;
        before = arm->LocalRotation();
    }
    animator->SetBool("isCastingSpell", false);
    Frames(1);
    EXPECT_TRUE(SameBits(arm->LocalRotation(), stance));
}

// The rig tells the states apart by their places in the animator's list, which grows as states
// are first played and is made anew when a controller is assigned: each pose still shows.
TEST_F(WizardRigTest, EachStatePosesTheModelWhenFirstPlayedAndAfterAControllerIsAssigned) {
    SceneObject* otherArm = wizard->FindInHierarchy("Arm_L");
    ASSERT_TRUE(otherArm);
    SceneObject& probe = Make("probe");
    const auto turned = [&](glm::vec3 degrees) {
        probe.SetLocalEulerAngles(degrees);
        return probe.LocalRotation();
    };
    const auto expectShown = [&](const std::string& stage) {
        animator->Play("Attack");
        Frames(20);  // the thrust is held once a quarter second has gone by
        EXPECT_TRUE(SameBits(arm->LocalRotation(), turned({-100.f, 0.f, 0.f}))) << "attack, " << stage;
        animator->Play("Win");
        Frames(1);
        EXPECT_TRUE(SameBits(otherArm->LocalRotation(), turned({-150.f, 0.f, 0.f}))) << "win, " << stage;
        animator->Play("Lose");
        Frames(60);  // the fall is complete after 0.8 s
        EXPECT_TRUE(SameBits(head->LocalRotation(), turned({30.f, 0.f, 0.f}))) << "lose, " << stage;
        animator->Play("Idle");
        Frames(1);
        EXPECT_TRUE(SameBits(otherArm->LocalRotation(), turned({20.f, 0.f, 0.f}))) << "idle, " << stage;
    };
    Frames(1);
    expectShown("each state played for the first time");
    auto controller = std::make_shared<AnimatorController>();
    for (const char* name : {"Lose", "Hit", "Idle", "Win", "Attack"}) controller->states.push_back({name, 0.f, ""});
    animator->SetController(controller);
    expectShown("after a controller listing them in another order");
}
