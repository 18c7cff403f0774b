// A profile continued by a new start of the game: the progress saved by the last run is where
// the next one begins. Each run is a separate process of the built runner, as a player's game
// would be, so nothing carries over in memory.
#include <gtest/gtest.h>

#include "ReliabilitySupport.h"
#include "platform/store/SqliteProfile.h"

namespace {

struct Progress {
    int allTimeWins, currentReward, coins, upgrades;
};

Progress Read(const std::filesystem::path& path) {
    auto opened = engine::SqliteProfile::Open(path);
    if (!opened.profile) throw std::runtime_error(opened.error->message);
    const auto& p = *opened.profile;
    return {p.ReadInt("AllTimeWins"), p.ReadInt("CurrentReward"), p.ReadInt("PlayerCoins"),
            p.ReadInt("PlayerUpgradesCount")};
}

TEST(RestartTest, EachStartContinuesTheSavedProgress) {
    storetest::TempFolder folder;
    const auto path = folder / "profile.db";
    const auto first = reltest::RunSim({"--duels", "6", "--seed", "8", "--profile", path.string()}, folder / "run0");
    ASSERT_EQ(first.exitCode, 0) << first.Describe();
    Progress before = Read(path);
    ASSERT_GT(before.allTimeWins, 0) << "the first run won nothing";

    for (int start = 1; start <= 3; ++start) {
        const auto run = reltest::RunSim({"--duels", "1", "--seed", std::to_string(20 + start), "--profile", path.string()},
                                         folder / ("run" + std::to_string(start)));
        ASSERT_EQ(run.exitCode, 0) << run.Describe();
        const Progress after = Read(path);
        // Wins, the reward base and the upgrades only ever grow.
        EXPECT_GE(after.allTimeWins, before.allTimeWins) << "start " << start;
        EXPECT_GE(after.currentReward, before.currentReward) << "start " << start;
        EXPECT_GE(after.upgrades, before.upgrades) << "start " << start;
        // One duel pays at most one reward: the base before it times the multiplier (under 1.5 here).
        EXPECT_LE(after.coins, before.coins + before.currentReward * 3 / 2) << "start " << start;
        before = after;
    }
}

}  // namespace
