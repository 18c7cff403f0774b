/*
 * Checks the state machine that turns named triggers and bools into state changes as frames pass,
 * and the library that finds controllers by name. Most tests share one small controller, set
 * parameters, run frames and read the current state. Setting a parameter only records it for the
 * next update to act on, whereas Play changes the state at once. The frame counts rest on a step
 * of 1/64 second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "platform/core/Time.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/AnimatorLibrary.h"

using namespace engine;

namespace {

// A small humanoid-like machine: timed reactions that return to Idle, resting end poses,
// and two bool-held poses.
AnimatorControllerRef MakeController() {
    // A state is a name, a length in seconds and the state that follows; length 0 rests until
    // something moves it on. A trigger is a parameter, its target and its source state, and an
    // empty source does not tie it to one state. Lose, with source Idle, is therefore not taken
    // from Win or Casting. A bool names its parameter and the state it holds.
    auto c = std::make_shared<AnimatorController>();
    c->name = "TestHumanoid";
    c->states = {{"Idle", 0.f, ""}, {"Attack", 0.5f, ""}, {"Hit", 0.25f, "Idle"}, {"Win", 0.f, ""},
                 {"Lose", 0.f, ""}, {"Casting", 0.f, ""}, {"Menu", 0.f, ""}};
    c->triggers = {{"Attack", "Attack", ""}, {"TakeDamage", "Hit", ""}, {"Win", "Win", ""}, {"Lose", "Lose", "Idle"}};
    c->bools = {{"isCastingSpell", "Casting", true}, {"IsMainMenu", "Menu", true}};
    return c;
}

class AnimatorTest : public testing_support::FrameTest {
protected:
    Animator& MakeAnimator(bool withController = true) {
        auto& a = Make("Model").AddComponent<Animator>();
        if (withController) a.SetController(MakeController());
        return a;
    }
};

TEST_F(AnimatorTest, WithoutControllerParametersAreKeptAndTriggersStayPending) {
    Animator& a = MakeAnimator(false);
    a.SetTrigger("Attack");
    a.SetBool("isCastingSpell", true);
    a.SetNumber("MagicAttacks", 3.f);
    // With no controller there is no transition to consume the trigger, however many frames pass.
    Frames(10);
    EXPECT_TRUE(a.IsTriggerPending("Attack"));
    EXPECT_TRUE(a.GetBool("isCastingSpell"));
    EXPECT_FLOAT_EQ(a.GetNumber("MagicAttacks"), 3.f);
    a.ResetTrigger("Attack");
    EXPECT_FALSE(a.IsTriggerPending("Attack"));
    EXPECT_FALSE(a.GetBool("never set"));
    EXPECT_FLOAT_EQ(a.GetNumber("never set"), 0.f);
}

TEST_F(AnimatorTest, AssigningAControllerStartsInTheEntryStateAndKeepsParameters) {
    Animator& a = MakeAnimator(false);
    a.SetNumber("MagicAttacks", 2.f);
    a.SetController(MakeController());
    EXPECT_EQ(a.CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(a.GetNumber("MagicAttacks"), 2.f);
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionAndTimedStateReturns) {
    Animator& a = MakeAnimator();
    a.SetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Attack");
    EXPECT_FALSE(a.IsTriggerPending("Attack"));
    // Attack was entered in the frame before. Half a second is 32 frames and this runs 31 of them,
    // so the return falls exactly on the next frame.
    Seconds(0.5f - testing_support::STEP);
    EXPECT_EQ(a.CurrentState(), "Attack");
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Idle");  // an empty `next` goes back to the entry state
}

TEST_F(AnimatorTest, TriggerThatNoTransitionTakesStaysPendingUntilReset) {
    Animator& a = MakeAnimator();
    a.Play("Win");
    a.SetTrigger("Lose");  // only taken from Idle
    Frames(5);
    EXPECT_EQ(a.CurrentState(), "Win");
    EXPECT_TRUE(a.IsTriggerPending("Lose"));
    a.ResetTrigger("Lose");
    a.Play("Idle");
    Frames(2);
    EXPECT_EQ(a.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, PendingTriggerIsTakenOnceItsSourceStateIsReached) {
    Animator& a = MakeAnimator();
    a.Play("Win");
    a.SetTrigger("Lose");
    // The trigger waits through two frames in Win and is then consumed by the first update that
    // finds the machine in Idle.
    Frames(2);
    a.Play("Idle");
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Lose");
    EXPECT_FALSE(a.IsTriggerPending("Lose"));
}

TEST_F(AnimatorTest, BoolHoldsItsStateAndLetsGoToTheEntryState) {
    Animator& a = MakeAnimator();
    a.SetBool("isCastingSpell", true);
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Casting");
    Seconds(2.f);
    EXPECT_EQ(a.CurrentState(), "Casting");
    a.SetBool("isCastingSpell", false);
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, BoolDoesNotCutATimedStateShort) {
    Animator& a = MakeAnimator();
    a.SetTrigger("TakeDamage");
    a.SetBool("isCastingSpell", true);
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Hit");
    // Hit lasts 16 frames, so after 15 more it still shows. The bool has been on all along and is
    // taken in the same update that ends Hit, without a frame spent in Idle.
    Seconds(0.25f - testing_support::STEP);
    EXPECT_EQ(a.CurrentState(), "Hit");
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Casting");
}

TEST_F(AnimatorTest, TriggerInterruptsAHeldBoolState) {
    Animator& a = MakeAnimator();
    a.SetBool("isCastingSpell", true);
    Frames(1);
    // Both changes reach the same update. The trigger has to win over letting go of the bool, or
    // the state would be Idle.
    a.SetTrigger("Attack");
    a.SetBool("isCastingSpell", false);
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Attack");
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndStateTimeRunsInGameTime) {
    Animator& a = MakeAnimator();
    Frames(3);
    a.Play("Win");
    EXPECT_EQ(a.CurrentState(), "Win");
    EXPECT_FLOAT_EQ(a.StateTime(), 0.f);
    Time::SetTimeScale(0.5f);
    // 64 frames of 1/64 second at half speed make 0.5 seconds. The frames spent in Idle before
    // Play do not count, because entering a state sets its time to zero.
    Frames(64);
    EXPECT_FLOAT_EQ(a.StateTime(), 0.5f);
}

TEST_F(AnimatorTest, PlayIntoAHeldStateWhoseBoolIsOffLeavesItAtTheNextUpdate) {
    Animator& a = MakeAnimator();
    // Play does not ask whether the bool allows the state; the next update does, and lets go.
    a.Play("Menu");
    EXPECT_EQ(a.CurrentState(), "Menu");
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsTriggerPending) {
    Animator& a = MakeAnimator();
    a.SetEnabled(false);
    a.SetTrigger("Attack");
    Frames(5);
    EXPECT_TRUE(a.IsTriggerPending("Attack"));
    EXPECT_EQ(a.CurrentState(), "Idle");
}

TEST(AnimatorLibraryTest, RegisteredControllersAreFoundByName) {
    // The registry is static, so entries left by earlier tests are dropped first.
    AnimatorLibrary::Clear();
    AnimatorControllerRef c = MakeController();
    AnimatorLibrary::RegisterController("HumanoidAnimator", c);
    EXPECT_EQ(AnimatorLibrary::FindController("HumanoidAnimator"), c);
    EXPECT_EQ(AnimatorLibrary::FindController("Unknown"), nullptr);
    // Registering null under a known name makes the lookup answer as it does for an unknown one.
    AnimatorLibrary::RegisterController("HumanoidAnimator", nullptr);
    EXPECT_EQ(AnimatorLibrary::FindController("HumanoidAnimator"), nullptr);
}

}  // namespace

TEST_F(AnimatorTest, ABoolSlotReadsWhatTheNameReadsThroughAControllerChangeAndACopy) {
    Animator& a = MakeAnimator(false);
    // A slot may be asked for before its bool is set and reads false until then. The number must
    // keep its meaning when a controller is assigned, when another bool is set and in a clone,
    // because a caller holds it in place of the name.
    const int casting = a.BoolSlot("isCastingSpell");
    const int later = a.BoolSlot("set only later");
    EXPECT_FALSE(a.GetBool(casting));
    a.SetBool("isCastingSpell", true);
    a.SetController(MakeController());
    EXPECT_TRUE(a.GetBool(casting));
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Casting");  // the slot is the parameter the machine reads
    a.SetBool("set only later", true);
    EXPECT_TRUE(a.GetBool(later));
    auto copy = a.Clone();
    EXPECT_TRUE(static_cast<Animator&>(*copy).GetBool(casting));
    EXPECT_EQ(static_cast<Animator&>(*copy).CurrentState(), "Casting");
}

TEST_F(AnimatorTest, AMachineStandingStillStillAnswersEveryChange) {
    // Long rests between the changes: each kind of change still moves the machine on.
    Animator& a = MakeAnimator();
    Seconds(1.f);
    a.SetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Attack");
    Seconds(0.5f);  // the timed state runs out with nothing set meanwhile
    EXPECT_EQ(a.CurrentState(), "Idle");
    Seconds(1.f);
    a.SetBool("isCastingSpell", true);
    Frames(1);
    a.SetTrigger("Lose");  // only taken from Idle: pending while the bool holds Casting
    Seconds(1.f);
    EXPECT_EQ(a.CurrentState(), "Casting");
    EXPECT_TRUE(a.IsTriggerPending("Lose"));
    a.SetBool("isCastingSpell", false);
    // Letting go of the bool uses up this update. Lose needs Idle as its source, so it is taken
    // only in the following one.
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Idle");
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Lose");
    Seconds(1.f);
    a.Play("Menu");  // its bool is off: let go at the next step
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Idle");
    Seconds(1.f);
    // Set and reset before an update, the trigger must leave no trace. If it did, Hit would win
    // over the bool and this frame would not reach Menu.
    a.SetTrigger("TakeDamage");
    a.ResetTrigger("TakeDamage");
    a.SetController(MakeController());
    a.SetBool("IsMainMenu", true);
    Frames(1);
    EXPECT_EQ(a.CurrentState(), "Menu");
}
