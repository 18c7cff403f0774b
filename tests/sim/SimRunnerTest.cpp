#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "content/GameContent.h"
#include "flow/GameController.h"
#include "game/GameTest.h"
#include "platform/runtime/Platform.h"
#include "platform/store/MemoryProfile.h"
#include "platform/store/Profile.h"
#include "platform/store/SqliteProfile.h"
#include "progression/LevelProgress.h"
#include "progression/PlayerCoins.h"
#include "sim/SimOptions.h"
#include "sim/SimRunner.h"

namespace {
sim::RunSummary RunFresh(int duels, float skill, std::uint64_t seed) {
    engine::Platform::Reset();
    engine::Profile::Use(std::make_unique<engine::MemoryProfile>());
    return sim::SimRunner({duels, skill, seed}).Run();
}
}  // namespace

TEST(SimRunnerTest, SameSeedGivesTheSameRun) {
    const auto a = RunFresh(20, 0.7f, 11);
    const auto b = RunFresh(20, 0.7f, 11);
    EXPECT_EQ(a.Describe(), b.Describe());
    EXPECT_EQ(a.duels, 20);
}

TEST(SimRunnerTest, SkilledBotWinsMoreOftenThanAClumsyOne) {
    const auto skilled = RunFresh(50, 1.0f, 3);
    const auto clumsy = RunFresh(50, 0.2f, 3);
    EXPECT_GT(skilled.wins, clumsy.wins) << skilled.Describe() << "\n" << clumsy.Describe();
}

TEST(SimRunnerTest, ContinuesAnExistingProfileAndLeavesItValid) {
    const auto dir = std::filesystem::temp_directory_path() / ("glyphcast-sim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = (dir / "profile.db").string();
    auto openProfile = [&] {
        auto opened = engine::SqliteProfile::Open(path);
        ASSERT_TRUE(opened.profile) << (opened.error ? opened.error->message : "");
        engine::Platform::Reset();
        engine::Profile::Use(std::move(opened.profile));
    };
    openProfile();
    sim::SimRunner({4, 0.9f, 5}).Run();
    const int winsAfterFirst = engine::Profile::ReadInt("AllTimeWins");
    const int coinsAfterFirst = engine::Profile::ReadInt("PlayerCoins");
    EXPECT_EQ(engine::Profile::ReadInt("IsFirstStart"), 1);  // the first main-scene run
    openProfile();
    sim::SimRunner({3, 0.9f, 6}).Run();
    // The second run went straight to the main scene and built on the saved progress.
    EXPECT_EQ(engine::Profile::ReadInt("IsFirstStart"), 0);
    EXPECT_GE(engine::Profile::ReadInt("AllTimeWins"), winsAfterFirst);
    EXPECT_EQ(LevelProgress::AllTimeWinsCount(), engine::Profile::ReadInt("AllTimeWins"));
    EXPECT_EQ(PlayerCoins::CoinsAmount(), engine::Profile::ReadInt("PlayerCoins"));
    EXPECT_NE(coinsAfterFirst, -1);
    engine::Profile::Use(nullptr);
    std::filesystem::remove_all(dir);
}

TEST(SimOptionsTest, BadOptionsGiveOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {{{"--duels", "0"}, "--duels"},      {{"--duels", "x"}, "--duels"}, {{"--skill", "1.5"}, "--skill"},
                 {{"--seed", "-1"}, "--seed"},       {{"--bogus"}, "unknown option"}, {{"--csv"}, "needs a value"}};
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(sim::SimOptions::Parse(c.args, error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
    std::string error;
    auto ok = sim::SimOptions::Parse({"--duels", "5", "--skill", "0.5", "--seed", "9"}, error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->duels, 5);
    EXPECT_FLOAT_EQ(ok->skill, 0.5f);
}
