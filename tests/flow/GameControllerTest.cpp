#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "duel/newPlayerController.h"
#include "flow/GameController.h"
#include "flow/ResultGameScreen.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Profile.h"
#include "progression/LevelProgress.h"
#include "progression/PlayerCoins.h"
#include "progression/RewardCalculator.h"

namespace flow_test {
namespace {

using engine::Profile;

// A profile that has been through the main scene once, with the player's saved stats.
void SaveReturningPlayer(int upgrades, int allTimeWins) {
    Profile::WriteInt("IsFirstStart", 0);
    Profile::WriteInt("PlayerHp", 100);
    Profile::WriteInt("PlayerDamage", 10);
    Profile::WriteFloat("PlayerReward", 1.f);
    Profile::WriteInt("PlayerUpgradesCount", upgrades);
    Profile::WriteInt("AllTimeWins", allTimeWins);
}

using GameControllerTest = FlowTest;

TEST_F(GameControllerTest, ANewProfileIsWrittenBeforeTheFirstFrameWithTheControllerWakingFirst) {
    MainScene& m = LoadMainScene();
    // Creation: the controller, although created last, woke before the player's duellist,
    // which therefore saw a first start and wrote the base stats.
    EXPECT_EQ(GameController::Instance(), m.controller);
    EXPECT_EQ(Profile::ReadInt("IsFirstStart"), 1);
    EXPECT_TRUE(m.controller->IsFirstStart());
    EXPECT_EQ(Profile::ReadInt("PlayerHp"), 100);
    EXPECT_EQ(Profile::ReadInt("PlayerUpgradesCount"), 0);

    Frames(1);  // the controller's start-up runs before anything's first update
    struct Key {
        const char* name;
        int value;
    };
    for (const Key& k : {Key{"PlayerCoins", 0}, Key{"CurrentReward", 100}, Key{"CurrentWins", 0}, Key{"AllTimeWins", 0},
                         Key{"CurrentRule", 0}, Key{"CurrentLocationNumber", 0}, Key{"NextLocationNumber", 1}}) {
        ASSERT_TRUE(Profile::Has(k.name)) << k.name;
        EXPECT_EQ(Profile::ReadInt(k.name), k.value) << k.name;
    }
    EXPECT_EQ(m.coinLabel->text, "0");
    EXPECT_TRUE(m.mainMenuUI->ActiveSelf());
    EXPECT_FALSE(m.gameUI->ActiveSelf());
    EXPECT_FALSE(m.result->Object().ActiveSelf());
    EXPECT_EQ(m.output->clip.name, "Music/menu");
    EXPECT_EQ(CountArenaModels("Arena0"), 1);
}

TEST_F(GameControllerTest, EveryLaterCreationMarksTheProfileAsNotFirst) {
    SaveReturningPlayer(0, 0);
    Profile::WriteInt("IsFirstStart", 1);  // the last run was the first one
    MainScene& m = LoadMainScene();
    EXPECT_EQ(Profile::ReadInt("IsFirstStart"), 0);
    EXPECT_FALSE(m.controller->IsFirstStart());
}

TEST_F(GameControllerTest, ASecondControllerRemovesItsOwnObject) {
    MainScene& m = LoadMainScene();
    engine::SceneObject& extra = Make("SecondController");
    extra.AddComponent<GameController>();
    EXPECT_TRUE(extra.IsDestroying());
    EXPECT_EQ(GameController::Instance(), m.controller);
    Frames(1);
    EXPECT_EQ(engine::SceneManager::Active()->Find("SecondController"), nullptr);
}

struct ArenaCase {
    int arenas;
    int savedCurrent;
    int savedNext;
    int current;
    std::set<int> next;  // the values the next arena may take
};
void PrintTo(const ArenaCase& c, std::ostream* out) { *out << c.arenas << " arenas, saved " << c.savedCurrent << " and " << c.savedNext; }

class ArenaRules : public FlowTest, public ::testing::WithParamInterface<ArenaCase> {};

TEST_P(ArenaRules, SavedIndicesAreKeptInRange) {
    const ArenaCase& c = GetParam();
    WriteArenas(c.arenas);
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        engine::SceneManager::Reset();
        Profile::WriteInt("CurrentLocationNumber", c.savedCurrent);
        Profile::WriteInt("NextLocationNumber", c.savedNext);
        MainScene& m = LoadMainScene();
        engine::Random::InitState(seed);
        Frames(1);
        EXPECT_EQ(m.controller->CurrentLocation(), c.current);
        EXPECT_TRUE(c.next.count(m.controller->NextLocation())) << "next " << m.controller->NextLocation();
        EXPECT_EQ(Profile::ReadInt("CurrentLocationNumber"), m.controller->CurrentLocation());
        EXPECT_EQ(Profile::ReadInt("NextLocationNumber"), m.controller->NextLocation());
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, ArenaRules,
                         ::testing::Values(
                             // Two arenas: a next value of 2 is redrawn as 0; when that is the current arena, as 1.
                             ArenaCase{2, 0, 2, 0, {1}}, ArenaCase{2, 1, 2, 1, {0}},
                             // A current arena at or beyond the count is the last one; the redraw avoids it.
                             ArenaCase{3, 3, 1, 2, {1}}, ArenaCase{3, 9, 3, 2, {0, 1}},
                             // The redraw never gives the last arena nor the current one.
                             ArenaCase{3, 0, 5, 0, {1}}, ArenaCase{3, 1, 3, 1, {0}},
                             // Values below the count are taken as they are, even the current arena.
                             ArenaCase{3, 1, 1, 1, {1}}, ArenaCase{4, 2, 0, 2, {0}},
                             // A negative current arena is not raised; no arena model is placed for it.
                             ArenaCase{3, -1, 1, -1, {1}}));

TEST_F(GameControllerTest, TheCurrentArenasModelIsPlacedInTheScene) {
    Profile::WriteInt("CurrentLocationNumber", 2);
    Profile::WriteInt("NextLocationNumber", 0);
    LoadMainScene();
    Frames(1);
    EXPECT_EQ(CountArenaModels("Arena2"), 1);
    EXPECT_EQ(CountArenaModels("Arena0"), 0);
}

struct OpponentCase {
    int playerUpgrades;
    int allTimeWins;
    std::set<int> expected;  // every count the opponent can get; all of them turn up
};
void PrintTo(const OpponentCase& c, std::ostream* out) { *out << c.playerUpgrades << " upgrades, " << c.allTimeWins << " wins"; }

class OpponentUpgrades : public FlowTest, public ::testing::WithParamInterface<OpponentCase> {};

TEST_P(OpponentUpgrades, ScaleWithThePlayersUpgradesAndNeverFallBelowTheWins) {
    const OpponentCase& c = GetParam();
    SaveReturningPlayer(c.playerUpgrades, c.allTimeWins);
    MainScene& m = LoadMainScene();
    Frames(1);
    ASSERT_EQ(m.player->UpgradesCount(), c.playerUpgrades);
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        engine::Random::InitState(seed);
        engine::DebugLog::Clear();
        m.controller->PrepareGame.Raise();
        const int n = m.controller->EnemyStats().UpgradesCount();
        seen.insert(n);
        EXPECT_TRUE(engine::DebugLog::Contains("Enemy upgrades is: " + std::to_string(n)));
        EXPECT_EQ(m.controller->EnemyStats().Critical(), 2.0f);
    }
    EXPECT_EQ(seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Profiles, OpponentUpgrades,
                         ::testing::Values(OpponentCase{0, 0, {0, 1, 2, 3, 4, 5, 6}},
                                           // 25 x 0.1 = 2.5 -> up to 1 extra upgrade on top of 0..6
                                           OpponentCase{25, 0, {25, 26, 27, 28, 29, 30, 31, 32}},
                                           OpponentCase{10, 40, {40}}));

TEST_F(GameControllerTest, AnOpponentMadeForAHandEditedWinCountStillGetsItsUpgrades) {
    SaveReturningPlayer(INT_MAX, 0);
    MainScene& m = LoadMainScene();
    Frames(1);
    m.controller->PrepareGame.Raise();
    EXPECT_EQ(m.controller->EnemyStats().UpgradesCount(), INT_MAX);  // saturated, not wrapped
}

TEST_F(GameControllerTest, GetRewardAddsFiveHundredCoins) {
    MainScene& m = LoadMainScene();
    Frames(1);
    m.controller->GetReward();
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 500);
    EXPECT_EQ(m.coinLabel->text, "500");
}

TEST_F(GameControllerTest, TheTutorialRewardPlaysOnceWhenTheTutorialHasJustEnded) {
    Profile::WriteInt("JustFinishedTutorial", 1);
    MainScene& m = LoadMainScene();
    Frames(1);
    EXPECT_EQ(Profile::ReadInt("JustFinishedTutorial"), 0);
    EXPECT_FALSE(m.result->Object().ActiveSelf());
    EXPECT_EQ(m.coinParent->ChildCount(), 4u);  // three markers and the flying coins
    Seconds(2.f);
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 100);
    EXPECT_FALSE(m.result->Object().ActiveSelf());
}

TEST_F(GameControllerTest, WithoutTheTutorialFlagNoCoinsFly) {
    MainScene& m = LoadMainScene();
    Frames(1);
    Seconds(2.f);
    EXPECT_EQ(m.coinParent->ChildCount(), 3u);
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 0);
}

}  // namespace
}  // namespace flow_test
