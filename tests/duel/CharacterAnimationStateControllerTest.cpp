/*
 * Calls the driver's game-moment methods and reads the outcome back from the Animator it has
 * found: pending triggers, bools, the spell number and the current state. The fixture hangs a
 * wizard model on the driver's object, and most tests compare against that model's animator. Only
 * the last test plays a frame itself; the others check straight after the calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DuelFixture.h"
#include "duel/CharacterAnimationStateController.h"
#include "platform/core/DebugLog.h"
#include "platform/presentation/Animator.h"

namespace duel_test {
namespace {

class AnimationStatesTest : public DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        engine::SceneObject& duellist = Make("Duellist");
        driver = &duellist.AddComponent<CharacterAnimationStateController>();
        // The model comes after the driver, so the driver cannot have found an animator at the
        // moment it was added.
        model = &PlaceWizard(duellist);
        animator = AnimatorOf(*model);
    }
    CharacterAnimationStateController* driver = nullptr;
    engine::SceneObject* model = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimationStatesTest, FindsTheStateMachineOnAnActiveDescendant) { EXPECT_EQ(driver->StateMachine(), animator); }

TEST_F(AnimationStatesTest, PrefersAStateMachineOnItsOwnObject) {
    engine::Animator& own = driver->Object().AddComponent<engine::Animator>();
    // Two state machines are within reach here, the new one and the model's. ResetAnimator makes
    // the driver choose again, and its own object wins over the descendant.
    driver->ResetAnimator();
    EXPECT_EQ(driver->StateMachine(), &own);
}

struct TriggerCase {
    const char* operation;
    std::function<void(CharacterAnimationStateController&)> run;
    const char* trigger;
};

TEST_F(AnimationStatesTest, EachGameMomentFiresItsTrigger) {
    const TriggerCase cases[] = {
        {"PlayTakeDamage", [](auto& d) { d.PlayTakeDamage(); }, "TakeDamage"},
        {"PlayWinDance", [](auto& d) { d.PlayWinDance(); }, "Win"},
        {"PlayLose", [](auto& d) { d.PlayLose(); }, "Lose"},
        {"PlayAttack", [](auto& d) { d.PlayAttack(0); }, "Attack"},
    };
    // The cases share one driver and nothing is cleared between them, so each checks its own
    // trigger and makes no claim about the others.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        c.run(*driver);
        EXPECT_TRUE(animator->IsTriggerPending(c.trigger));
    }
}

TEST_F(AnimationStatesTest, AttackSetsTheSpellIndexAndEndsTheDrawingPose) {
    driver->PlayCastingSpell();
    ASSERT_TRUE(animator->GetBool("isCastingSpell"));
    driver->PlayAttack(3);
    // The spell index travels as a float number beside the trigger: PlayAttack(3) leaves
    // MagicAttacks at 3.
    EXPECT_FLOAT_EQ(animator->GetNumber("MagicAttacks"), 3.f);
    EXPECT_FALSE(animator->GetBool("isCastingSpell"));
    EXPECT_TRUE(animator->IsTriggerPending("Attack"));
    EXPECT_TRUE(engine::DebugLog::Contains("I Attack you!"));
}

TEST_F(AnimationStatesTest, DrawingPoseHoldsUntilIdle) {
    // The pose is a bool, so asking for it five times is the same as once, and a single PlayIdle
    // ends it.
    for (int frame = 0; frame < 5; ++frame) driver->PlayCastingSpell();
    EXPECT_TRUE(animator->GetBool("isCastingSpell"));
    driver->PlayIdle();
    EXPECT_FALSE(animator->GetBool("isCastingSpell"));
}

TEST_F(AnimationStatesTest, FightAndMenuClearLeftOverTriggers) {
    struct Case {
        const char* operation;
        std::function<void(CharacterAnimationStateController&)> run;
        bool menu;
    };
    const Case cases[] = {
        {"StartFight", [](auto& d) { d.StartFight(); }, false},
        {"ResetAnimation", [](auto& d) { d.ResetAnimation(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // Each case first sets the drawing pose and all four triggers, so the false results below
        // come from the call under test. The two operations differ in IsMainMenu: false after
        // StartFight, true after ResetAnimation.
        driver->PlayCastingSpell();
        driver->PlayAttack(1);
        driver->PlayWinDance();
        driver->PlayLose();
        driver->PlayTakeDamage();
        c.run(*driver);
        EXPECT_EQ(animator->GetBool("IsMainMenu"), c.menu);
        EXPECT_FALSE(animator->GetBool("isCastingSpell"));
        for (const char* trigger : {"Attack", "Win", "Lose", "TakeDamage"})
            EXPECT_FALSE(animator->IsTriggerPending(trigger)) << trigger;
    }
}

TEST_F(AnimationStatesTest, RefreshJumpsToIdleAndDropsAPendingAttack) {
    animator->Play("Attack1");
    driver->PlayCastingSpell();
    driver->PlayAttack(2);
    driver->PlayTakeDamage();
    driver->RefreshAnimation();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(animator->IsTriggerPending("Attack"));
    EXPECT_FALSE(animator->GetBool("isCastingSpell"));
    // The refresh clears less than StartFight does: a pending hit reaction survives it, while the
    // attack is dropped.
    EXPECT_TRUE(animator->IsTriggerPending("TakeDamage"));
}

TEST_F(AnimationStatesTest, AfterDestroyAnimatorTheNextModelsStateMachineIsUsed) {
    // A model swap in order: the driver is told, the old model is destroyed, the next one is
    // placed under the same object and a frame passes. PlayWinDance must then reach the new
    // animator.
    driver->DestroyAnimator();
    engine::Destroy(model);
    engine::SceneObject& next = PlaceWizard(driver->Object(), WIZARD_B);
    Frames(1);
    engine::Animator* replacement = AnimatorOf(next);
    ASSERT_NE(replacement, nullptr);
    driver->PlayWinDance();
    EXPECT_EQ(driver->StateMachine(), replacement);
    EXPECT_TRUE(replacement->IsTriggerPending("Win"));
}

}  // namespace
}  // namespace duel_test
