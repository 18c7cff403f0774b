/*
 * Drives the main scene's result screen by calling its methods directly and then letting frames of
 * 1/64 s pass. A reward button hides the screen and counts a win at once, but the coins reach the
 * balance only when the flight ends, between 1.390625 s and 1.40625 s after the press. Checks made
 * straight after a press therefore see the old balance, and a test that wants the payment must
 * advance past that moment first.
 */
#include <gtest/gtest.h>

#include <string>

#include "FlowFixture.h"
#include "duel/newPlayerController.h"
#include "flow/GameController.h"
#include "flow/ResultGameScreen.h"
#include "platform/core/DebugLog.h"
#include "platform/presentation/Haptics.h"
#include "platform/store/Profile.h"
#include "progression/LevelProgress.h"
#include "progression/PlayerCoins.h"
#include "progression/ProgressBar.h"
#include "progression/RewardCalculator.h"

namespace flow_test {
namespace {

using engine::Profile;

// Frames of 1/64 s before and at the payment: 1.4 s lies between frames 89 and 90.
constexpr int FRAMES_BEFORE_PAYMENT = 89;

// Loads the whole main scene for each test and runs one frame, so that the objects have started
// before a test calls the screen.
class ResultGameScreenTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        LoadMainScene();
        Frames(1);
    }
    // Finds a burst by name among the children of the coin parent. A burst already marked for
    // destruction is passed over, so the moment it is told to vanish counts as gone even if it is
    // still listed as a child.
    engine::SceneObject* FlyingCoins() const {
        for (std::size_t i = 0; i < _main.coinParent->ChildCount(); ++i) {
            engine::SceneObject* child = _main.coinParent->Child(i);
            if (child->Name() == "CoinBurst" && !child->IsDestroying()) return child;
        }
        return nullptr;
    }
};

TEST_F(ResultGameScreenTest, TheWinScreensNumberIsWhatThePlayerIsPaidAndTheNextWinShowsMore) {
    MainScene& m = _main;
    m.result->ShowWinScreen();
    EXPECT_TRUE(m.result->Object().ActiveSelf());
    EXPECT_TRUE(m.winUI->ActiveSelf());
    EXPECT_FALSE(m.loseUI->ActiveSelf());
    EXPECT_TRUE(m.winParticles->ActiveSelf());
    // Kept as a copy, because the balance and the coin label are compared with this text after the
    // payment.
    const std::string shown = m.rewardAmount->text;
    EXPECT_EQ(shown, "100");

    engine::Haptics::Reset();
    m.result->OnWinRewardButton();
    EXPECT_FALSE(m.result->Object().ActiveSelf());
    EXPECT_TRUE(m.mainMenuUI->ActiveSelf());
    EXPECT_EQ(engine::Haptics::CountOf(engine::HapticKind::Selection), 1u);
    EXPECT_EQ(LevelProgress::AllTimeWinsCount(), 1);  // the win is counted at once
    Seconds(2.f);
    EXPECT_EQ(std::to_string(PlayerCoins::CoinsAmount()), shown);
    EXPECT_EQ(m.coinLabel->text, shown);

    // The claimed win has raised the base from 100 to 110, which the next win screen must already
    // show.
    m.result->ShowWinScreen();
    EXPECT_EQ(m.rewardAmount->text, "110");
}

TEST_F(ResultGameScreenTest, TheLoseScreensNumberIsPaidAndNothingIsCounted) {
    MainScene& m = _main;
    // The stored reward has to be written before SetStartReward, which takes it up as the current
    // one.
    Profile::WriteInt("CurrentReward", 130);
    RewardCalculator::SetStartReward();
    m.result->ShowLoseScreen();
    EXPECT_TRUE(m.loseUI->ActiveSelf());
    EXPECT_FALSE(m.winUI->ActiveSelf());
    EXPECT_FALSE(m.winParticles->ActiveSelf());
    EXPECT_EQ(m.rewardAmount->text, "32");  // a quarter of 130 is 32.5, rounded to the even 32

    m.result->OnLoseRewardButton();
    Seconds(2.f);
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 32);
    EXPECT_EQ(RewardCalculator::CurrentReward(), 130);
    EXPECT_EQ(LevelProgress::CurrentWinsCount(), 0);
    EXPECT_EQ(LevelProgress::AllTimeWinsCount(), 0);
    EXPECT_EQ(m.bar->CurProgressPointer(), -1);
}

// The balance starts at 0, so paid is also the whole balance after the press: 100 for a win, and a
// quarter of that, 25, for a loss.
struct ButtonCase {
    const char* name;
    bool win;
    int paid;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ButtonCase.
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

class PaymentMoment : public ResultGameScreenTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PaymentMoment, TheBalanceChangesOnlyOnceTheCoinsHaveFlown) {
    const ButtonCase& c = GetParam();
    MainScene& m = _main;
    c.win ? m.result->ShowWinScreen() : m.result->ShowLoseScreen();
    c.win ? m.result->OnWinRewardButton() : m.result->OnLoseRewardButton();
    Frames(FRAMES_BEFORE_PAYMENT);  // 1.390625 s
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 0);
    EXPECT_NE(FlyingCoins(), nullptr);
    Frames(1);  // 1.40625 s, the first frame at or after 1.4 s
    EXPECT_EQ(PlayerCoins::CoinsAmount(), c.paid);
    // The stored balance must change in the same frame as the one in memory.
    EXPECT_EQ(Profile::ReadInt("PlayerCoins"), c.paid);
    EXPECT_EQ(FlyingCoins(), nullptr);  // the coin effect has vanished
}

INSTANTIATE_TEST_SUITE_P(Buttons, PaymentMoment,
                         ::testing::Values(ButtonCase{"Win", true, 100}, ButtonCase{"Lose", false, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultGameScreenTest, TheCoinsStartAtTheStartObjectsLocalPositionWithinTheirParent) {
    MainScene& m = _main;
    // A start object elsewhere in the scene: only its local position counts.
    engine::SceneObject& elsewhere = Make("Elsewhere");
    // World positions add up to (-900 + 12, 400 + 34, 3 + 0) = (-888, 434, 3), the first position
    // logged. The coins take over only (12, 34, 0) under their own parent, which puts them at
    // (512, -266, 0), the second one.
    elsewhere.SetPosition({-900.f, 400.f, 3.f});
    engine::SceneObject& start = Make("Start", &elsewhere);
    start.SetLocalPosition({12.f, 34.f, 0.f});
    // Empties the log so that the count of two below covers this flight alone.
    engine::DebugLog::Clear();
    bool ended = false;
    m.result->ShowCoins(&start, [&ended] { ended = true; });

    engine::SceneObject* coins = FlyingCoins();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->LocalPosition(), glm::vec3(12.f, 34.f, 0.f));
    EXPECT_EQ(engine::DebugLog::Count("Button pos is"), 2u);
    EXPECT_TRUE(engine::DebugLog::Contains("Button pos is(-888.00, 434.00, 3.00)"));
    EXPECT_TRUE(engine::DebugLog::Contains("Button pos is(512.00, -266.00, 0.00)"));

    Frames(44);  // 0.6875 s: still waiting to move
    EXPECT_EQ(coins->LocalPosition(), glm::vec3(12.f, 34.f, 0.f));
    Frames(27);  // 1.109375 s: arrived, lingering
    EXPECT_EQ(coins->LocalPosition(), m.destination->LocalPosition());
    EXPECT_FALSE(ended);
    // 90 - 71 = 19 more frames bring the total to 90, the first frame at or after 1.4 s.
    Frames(FRAMES_BEFORE_PAYMENT + 1 - 71);
    EXPECT_TRUE(ended);
    EXPECT_EQ(FlyingCoins(), nullptr);
}

TEST_F(ResultGameScreenTest, WithoutAnEndEffectTheFlightJustEnds) {
    _main.result->ShowCoins(_main.coinSpawnPos, nullptr);
    Seconds(1.5f);
    EXPECT_EQ(FlyingCoins(), nullptr);
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 0);
}

TEST_F(ResultGameScreenTest, TheTutorialFlightStartsAtItsOwnMarkerAndPaysOneHundredWithTheScreenHidden) {
    MainScene& m = _main;
    m.result->ShowCoinsAfterTutorial();
    engine::SceneObject* coins = FlyingCoins();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->LocalPosition(), m.winParticlesPosition->LocalPosition());
    Seconds(1.5f);
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 100);
    EXPECT_FALSE(m.result->Object().ActiveSelf());
}

TEST_F(ResultGameScreenTest, TurningTheScreenOffHidesItAndTheWinParticles) {
    MainScene& m = _main;
    m.result->ShowWinScreen();
    m.result->TurnOffResultUI();
    EXPECT_FALSE(m.result->Object().ActiveSelf());
    EXPECT_FALSE(m.winParticles->ActiveSelf());
}

TEST_F(ResultGameScreenTest, OverlappingFlightsEachPayTheirOwnCoins) {
    MainScene& m = _main;
    // The first flight pays at about 1.4 s and the second, started at 0.5 s, at about 1.9 s. The
    // checks at 1.5 s and 2.0 s lie on either side of the second payment, and the unequal amounts
    // show which flight has paid.
    m.result->ShowCoins(m.coinSpawnPos, [] { PlayerCoins::AddCoins(7); });
    Seconds(0.5f);
    m.result->ShowCoins(m.coinSpawnPos, [] { PlayerCoins::AddCoins(30); });
    Seconds(1.f);
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 7);
    Seconds(0.5f);
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 37);
}

}  // namespace
}  // namespace flow_test
