#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"
#include "content/Models.h"
#include "platform/presentation/Animator.h"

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
