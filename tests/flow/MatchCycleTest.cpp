/*
 * Plays duels through the main scene and checks what happens when: preparation, duel, result
 * screen, reward and the way back to the menu. The fixture loads the scene and steps one frame, so
 * a test begins at the menu with the controller started. Tests then call the controller or raise
 * its events by hand, and read the outcome from the parts in _main and from the saved profile.
 * Game time moves in steps of 1/64 s, which binary holds exactly, so checks can sit one frame on
 * either side of a deadline.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FlowFixture.h"
#include "duel/newPlayerController.h"
#include "flow/AudioItemController.h"
#include "flow/GameController.h"
#include "flow/ResultGameScreen.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/presentation/Haptics.h"
#include "platform/store/Profile.h"
#include "progression/LevelProgress.h"
#include "progression/PlayerCoins.h"
#include "progression/ProgressBar.h"
#include "progression/RewardCalculator.h"

namespace flow_test {
namespace {

using engine::Profile;
using testing_support::EventRecorder;

class MatchCycleTest : public FlowTest {
protected:
    // The frame lets the controller's start-up run; before it, the saved keys, the menu screen and
    // the arena model are not set up yet.
    void SetUp() override {
        FlowTest::SetUp();
        LoadMainScene();
        Frames(1);
    }
    // The first frame time at which an opponent stands in the arena, after the call.
    struct Timeline {
        // Absolute game time of the StartFight call. The other fields are seconds counted from it
        // and stay at -1 if their moment is not seen.
        double start = 0.0;
        double spawn = -1.0;
        double startGame = -1.0;
        double search = -1.0;
        double textsOff = -1.0;
    };
    // Steps at most 640 frames, 10 s, so a duel that does not start leaves startGame at -1 instead
    // of looping on. The subscription is made before StartFight so that no event can be missed.
    Timeline RunPreparation() {
        EventRecorder events;
        engine::Subscription s = _main.controller->StartGame.Subscribe(events.Hook("StartGame"));
        Timeline t;
        t.start = Now();
        _main.controller->StartFight();
        bool searching = false;
        for (int i = 0; i < 64 * 10 && t.startGame < 0.0; ++i) {
            Frames(1);
            if (t.spawn < 0.0 && engine::SceneManager::Active()->FindWithTag("Enemy")) t.spawn = Now() - t.start;
            const bool shown = _main.findingText->ActiveSelf() || _main.yourOpponentText->ActiveSelf();
            // searching holds the state of the frame before, so this catches the frame where
            // either text appears and the next line the one where both are gone. The checks for a
            // negative value keep the first such change.
            if (shown && !searching && t.search < 0.0) t.search = Now() - t.start;
            if (!shown && searching && t.textsOff < 0.0) t.textsOff = Now() - t.start;
            searching = shown;
            if (events.CountOf("StartGame") > 0) t.startGame = events.TimeOf("StartGame") - t.start;
        }
        return t;
    }
};

TEST_F(MatchCycleTest, ThePreparationSpawnsAtTwoPlusHalfPerCardAndStartsThreeSecondsLater) {
    // The number of search cards is drawn at every StartFight; play duels until both ends of
    // the range have been met.
    std::map<int, Timeline> byCards;
    // Stops early once five different card counts have turned up, which for the range 3 to 7 is
    // all of them. The limit of 60 seeds ends the loop if some count is not drawn.
    for (std::uint64_t seed = 1; seed <= 60 && byCards.size() < 5; ++seed) {
        engine::Random::InitState(seed);
        Timeline t = RunPreparation();
        // A spawn that was not seen is -1 and would give a meaningless card count below.
        ASSERT_GT(t.spawn, 0.0);
        // Inverts spawn = 2 + 0.5 per card. Adding 0.5 before the cut to int rounds to the nearest
        // count: 3.5 s gives 1.5 / 0.5 + 0.5 = 3.5, so 3 cards.
        const int cards = static_cast<int>((t.spawn - 2.0) / 0.5 + 0.5);
        // emplace keeps the first run for a card count; later runs with the same count are
        // dropped.
        byCards.emplace(cards, t);
        // Back to the menu for the next duel (the opponent leaves with it).
        _main.controller->EndToMenuTransition();
        // RunPreparation looks for the Enemy tag, so the old opponent must be gone before the next
        // run begins.
        Frames(1);
    }
    // Must come before the lookups below, because operator[] would insert an empty Timeline for a
    // missing count.
    ASSERT_TRUE(byCards.count(3) && byCards.count(7));
    EXPECT_DOUBLE_EQ(byCards[3].spawn, 3.5);
    EXPECT_DOUBLE_EQ(byCards[3].startGame, 6.5);
    EXPECT_DOUBLE_EQ(byCards[7].spawn, 5.5);
    EXPECT_DOUBLE_EQ(byCards[7].startGame, 8.5);
    for (const auto& [cards, t] : byCards) {
        EXPECT_GE(cards, 3);
        EXPECT_LE(cards, 7);
        EXPECT_DOUBLE_EQ(t.search, 1.5) << cards;        // the search starts after the camera move
        EXPECT_DOUBLE_EQ(t.textsOff, t.spawn) << cards;  // its texts go as the opponent arrives
        EXPECT_DOUBLE_EQ(t.startGame - t.spawn, 3.0) << cards;
    }
}

TEST_F(MatchCycleTest, ScreensAndCamerasFollowThePhases) {
    MainScene& m = _main;
    EventRecorder events;
    engine::Subscription p = m.controller->PrepareGame.Subscribe(events.Hook("PrepareGame"));
    m.controller->StartFight();
    EXPECT_EQ(events.CountOf("PrepareGame"), 1u);  // raised at once
    EXPECT_EQ(m.output->clip.name, "Music/battle");
    Frames(1);
    // Neither screen shows during the preparation; the game screen comes on only when the loop
    // below has run through it.
    EXPECT_FALSE(m.mainMenuUI->ActiveSelf());
    EXPECT_FALSE(m.gameUI->ActiveSelf());
    EXPECT_EQ(m.gameCamera->priority, 2);
    EXPECT_EQ(m.menuCamera->priority, 1);
    for (int i = 0; i < 64 * 10 && !m.gameUI->ActiveSelf(); ++i) Frames(1);
    EXPECT_TRUE(m.gameUI->ActiveSelf());
    EXPECT_FALSE(m.mainMenuUI->ActiveSelf());
    EXPECT_FALSE(m.result->Object().ActiveSelf());
}

// The menu camera stays at priority 1 throughout, while the arena camera moves around it: 2 for a
// duel, 0 after it, and 2 again for the next one.
TEST_F(MatchCycleTest, CamerasAfterADuelAreArenaZeroMenuOneAndTheNextDuelRaisesTheArenaToTwo) {
    MainScene& m = _main;
    PlayUntilDuel();
    m.controller->EndToMenuTransition();
    EXPECT_EQ(m.gameCamera->priority, 0);
    EXPECT_EQ(m.menuCamera->priority, 1);
    EXPECT_EQ(m.output->clip.name, "Music/menu");
    EXPECT_TRUE(m.mainMenuUI->ActiveSelf());
    m.controller->StartFight();
    Frames(1);
    EXPECT_EQ(m.gameCamera->priority, 2);
}

TEST_F(MatchCycleTest, StartingADuelWithMusicOffOnlyAssignsTheBattleTrack) {
    MainScene& m = _main;
    m.music->TurnOFFSound();
    // Counted after the music is switched off, so only a Play made by StartFight could change it.
    const int plays = m.output->PlayCount();
    m.controller->StartFight();
    EXPECT_EQ(m.output->clip.name, "Music/battle");
    EXPECT_FALSE(m.output->IsPlaying());
    EXPECT_EQ(m.output->PlayCount(), plays);
    m.music->TurnOnSound();
    EXPECT_TRUE(m.output->Enabled());
    EXPECT_EQ(m.output->clip.name, "Music/battle");
}

struct OutcomeCase {
    int hpLeft;
    bool win;
};
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << "hit points left " << c.hpLeft; }

class DuelOutcome : public MatchCycleTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Zero and one hit points are the two sides of the limit: one point left is already a win,
// whatever state the opponent is in.
TEST_P(DuelOutcome, IsDecidedByThePlayersHitPointsAlone) {
    const OutcomeCase& c = GetParam();
    MainScene& m = _main;
    PlayUntilDuel();
    // Clears the counts so that those below hold only the haptics of this result.
    engine::Haptics::Reset();
    // A hit that leaves 0 ends the duel by itself; with 1 left the opponent's fall ends it.
    m.player->TakeDamage(m.player->CurrentHP() - c.hpLeft, false);
    if (c.hpLeft > 0) m.controller->EndGame.Raise();
    ASSERT_EQ(m.player->CurrentHP(), c.hpLeft);
    // Stops one frame short of the 1.5 s wait; the single frame after it must bring the screen up,
    // which fixes the delay to the frame.
    Seconds(1.5f - 1.f / 64.f);
    EXPECT_FALSE(m.result->Object().ActiveSelf());
    Frames(1);
    EXPECT_TRUE(m.result->Object().ActiveSelf());
    EXPECT_EQ(m.winUI->ActiveSelf(), c.win);
    EXPECT_EQ(m.loseUI->ActiveSelf(), !c.win);
    EXPECT_EQ(m.winParticles->ActiveSelf(), c.win);
    EXPECT_FALSE(m.gameUI->ActiveSelf());
    EXPECT_FALSE(m.mainMenuUI->ActiveSelf());
    EXPECT_EQ(engine::Haptics::CountOf(engine::HapticKind::Success), c.win ? 1u : 0u);
    EXPECT_EQ(engine::Haptics::CountOf(engine::HapticKind::Failure), c.win ? 0u : 1u);
    const int expected = c.win ? RewardCalculator::CalculateWinReward() : RewardCalculator::CalculateLoseReward();
    EXPECT_EQ(m.rewardAmount->text, std::to_string(expected));
}

INSTANTIATE_TEST_SUITE_P(HitPoints, DuelOutcome, ::testing::Values(OutcomeCase{0, false}, OutcomeCase{1, true}));

TEST_F(MatchCycleTest, TwoEndGameEventsWithinTheWaitShowOneScreenDecidedAtTheFirstWait) {
    MainScene& m = _main;
    PlayUntilDuel();
    engine::Haptics::Reset();
    m.player->TakeDamage(m.player->CurrentHP() - 1, false);
    m.controller->EndGame.Raise();
    Seconds(1.f);
    // Raised 1 s into the first wait. The screen is still due at 1.5 s; had this event restarted
    // the wait, it would come at 2.5 s and the next checks would fail.
    m.controller->EndGame.Raise();
    Seconds(0.5f);
    EXPECT_TRUE(m.result->Object().ActiveSelf());
    EXPECT_TRUE(m.winUI->ActiveSelf());
    Seconds(3.f);
    // The second wait was stopped: one screen, one haptic.
    EXPECT_EQ(engine::Haptics::CountOf(engine::HapticKind::Success), 1u);
    EXPECT_EQ(engine::Haptics::CountOf(engine::HapticKind::Failure), 0u);
}

TEST_F(MatchCycleTest, AWinThatFulfilsTheRuleWritesTheArenasAtOnceAndSwapsTheModelMidway) {
    // A reference, so it sees the parts of the scene loaded below. Pointers copied out before the
    // reload would belong to the first scene.
    const MainScene& m = _main;
    // A profile with two wins counted: the third fulfils the first rule.
    engine::SceneManager::Reset();
    // Both counts must be saved before the scene loads, since the bar takes its position from them
    // at start-up.
    Profile::WriteInt("CurrentWins", 2);
    Profile::WriteInt("AllTimeWins", 2);
    LoadMainScene();
    Frames(1);
    // The pointer index is one less than the wins: -1 with none, 1 with two.
    ASSERT_EQ(m.bar->CurProgressPointer(), 1);
    PlayUntilDuel();
    // The player has taken no damage, so this ends the duel as a win.
    m.controller->EndGame.Raise();
    Seconds(1.5f);
    ASSERT_TRUE(m.winUI->ActiveSelf());

    m.result->OnWinRewardButton();
    EXPECT_EQ(Profile::ReadInt("CurrentLocationNumber"), 1);
    EXPECT_EQ(Profile::ReadInt("NextLocationNumber"), 2);
    EXPECT_EQ(m.controller->CurrentLocation(), 1);
    EXPECT_EQ(LevelProgress::CurrentRule(), ProgressRules::Rule4Wins);
    EXPECT_EQ(LevelProgress::AllTimeWinsCount(), 3);
    // The profile is already ahead of the scene here: arena 1 is saved while the model of arena 0
    // still stands.
    Frames(1);
    EXPECT_EQ(CountArenaModels("Arena0"), 1);
    EXPECT_EQ(CountArenaModels("Arena1"), 0);

    // The bar fills to its end, then wobbles; the model is swapped while the bar is turned.
    Seconds(BAR_FILL + BAR_ROTATION - 2.f / 64.f);
    // The swap is due around 0.5 + 0.25 = 0.75 s, or 48 frames. With the single frame above, 1 +
    // 46 = 47 have passed.
    EXPECT_EQ(CountArenaModels("Arena1"), 0);
    // Three more frames make 50, just past the turn.
    Seconds(3.f / 64.f);
    EXPECT_EQ(CountArenaModels("Arena1"), 1);
    EXPECT_EQ(CountArenaModels("Arena0"), 0);
    Seconds(2.f * BAR_ROTATION + 0.5f);
    EXPECT_EQ(m.bar->PointerCount(), 4);  // rebuilt for the next rule
    EXPECT_EQ(m.bar->CurProgressPointer(), -1);
}

// A lost duel still pays its 25 coins, but leaves the win counts, the saved key and the bar as
// they were.
TEST_F(MatchCycleTest, ALossCountsNothing) {
    MainScene& m = _main;
    PlayUntilDuel();
    m.player->TakeDamage(m.player->CurrentHP(), false);
    Seconds(1.5f);
    ASSERT_TRUE(m.loseUI->ActiveSelf());
    m.result->OnLoseRewardButton();
    // Gives the coins time to arrive before the balance is read.
    Seconds(2.f);
    EXPECT_EQ(LevelProgress::CurrentWinsCount(), 0);
    EXPECT_EQ(LevelProgress::AllTimeWinsCount(), 0);
    EXPECT_EQ(Profile::ReadInt("CurrentWins"), 0);
    EXPECT_EQ(m.bar->CurProgressPointer(), -1);
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 25);
}

}  // namespace
}  // namespace flow_test
