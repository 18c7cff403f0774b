/*
 * Claims sixteen rewards in a row for a player with a given multiplier and compares the whole
 * sequence with a table. The profile is filled in before the main scene loads, the player takes
 * its multiplier from there, and the calculator then yields one loss and one win figure per round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "duel/newPlayerController.h"
#include "platform/store/Profile.h"
#include "progression/RewardCalculator.h"

namespace flow_test {
namespace {

struct RunCase {
    const char* name;
    float multiplier;
    std::vector<int> wins;    // the claims of a new profile, one after another
    std::vector<int> losses;  // what a loss would pay before each of those claims
};
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class RewardRun : public FlowTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RewardRun, ClaimsFollowThePlayersMultiplierAndTheRisingBase) {
    const RunCase& c = GetParam();
    // These values must be stored before LoadMainScene; the assertion on Reward() confirms that
    // the multiplier arrived before any claim is made.
    engine::Profile::WriteInt("IsFirstStart", 0);
    engine::Profile::WriteInt("PlayerHp", 100);
    engine::Profile::WriteInt("PlayerDamage", 10);
    engine::Profile::WriteFloat("PlayerReward", c.multiplier);
    engine::Profile::WriteInt("PlayerUpgradesCount", 5);
    MainScene& m = LoadMainScene();
    Frames(1);
    ASSERT_EQ(m.player->Reward(), c.multiplier);

    std::vector<int> wins, losses;
    for (std::size_t i = 0; i < c.wins.size(); ++i) {
        // The loss is asked for first because GetWinReward raises the base. In the other order the
        // first loss would be 28 instead of 25.
        losses.push_back(RewardCalculator::GetLoseReward());
        wins.push_back(RewardCalculator::GetWinReward());
    }
    EXPECT_EQ(wins, c.wins);
    EXPECT_EQ(losses, c.losses);
}

// A loss is a quarter of the already rounded win. At 1.03 and base 130 the win is 133.9, so 134,
// and its quarter 33.5 goes to 34; a quarter of the unrounded 133.9 would give 33.
INSTANTIATE_TEST_SUITE_P(
    Multipliers, RewardRun,
    ::testing::Values(RunCase{"Base",
                              1.0f,
                              {100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240, 250},
                              // 27.5, 32.5, 42.5 and 62.5 go to the even neighbour
                              {25, 28, 30, 32, 35, 38, 40, 42, 45, 48, 50, 52, 55, 58, 60, 62}},
                      RunCase{"ThreePercent",
                              1.03f,
                              // 154.5 -> 154 and 257.5 -> 258
                              {103, 113, 124, 134, 144, 154, 165, 175, 185, 196, 206, 216, 227, 237, 247, 258},
                              {26, 28, 31, 34, 36, 38, 41, 44, 46, 49, 52, 54, 57, 59, 62, 64}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flow_test
