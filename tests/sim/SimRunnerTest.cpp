/*
 * Plays simulated duels and checks the run summaries, the command-line options and the skill
 * sweep. The simulator plays on whichever profile is installed process-wide, so the tests install
 * one before running it: an empty one in memory for repeatable runs, or a database on disk to
 * carry progress into a second run. The sweep test compares one of its lines with a stand-alone
 * run at the same skill, duel count and seed.
 */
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
#include "sim/SkillSweep.h"
#include "sim/WinRatePlot.h"

namespace {
// Resetting the platform and installing an empty profile first keeps an earlier run from affecting
// the result. Whatever profile was in use is replaced.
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
    // Both runs use 50 duels and seed 3, so skill is the only argument that differs. A tie fails
    // too.
    const auto skilled = RunFresh(50, 1.0f, 3);
    const auto clumsy = RunFresh(50, 0.2f, 3);
    EXPECT_GT(skilled.wins, clumsy.wins) << skilled.Describe() << "\n" << clumsy.Describe();
}

TEST(SimRunnerTest, ContinuesAnExistingProfileAndLeavesItValid) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("glyphcast-sim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = (dir / "profile.db").string();
    // Stands for a restart of the game: the same file is opened again, the platform reset and the
    // new handle installed as the current profile.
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
    // All three further duels may be lost, so the win count may stay equal but must not fall.
    EXPECT_GE(engine::Profile::ReadInt("AllTimeWins"), winsAfterFirst);
    EXPECT_EQ(LevelProgress::AllTimeWinsCount(), engine::Profile::ReadInt("AllTimeWins"));
    EXPECT_EQ(PlayerCoins::CoinsAmount(), engine::Profile::ReadInt("PlayerCoins"));
    EXPECT_NE(coinsAfterFirst, -1);
    // The database is detached before its folder is deleted.
    engine::Profile::Use(nullptr);
    std::filesystem::remove_all(dir);
}

TEST(SimOptionsTest, BadOptionsGiveOneClearLine) {
    // Each row pairs arguments with text the error must contain. Among the sweeps, one lacks its
    // step, 0.8 to 0.3 runs backwards, a step of 0 never advances, and 1.5 is above the highest
    // skill.
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {{{"--duels", "0"}, "--duels"},
                 {{"--duels", "x"}, "--duels"},
                 {{"--skill", "1.5"}, "--skill"},
                 {{"--seed", "-1"}, "--seed"},
                 {{"--bogus"}, "unknown option"},
                 {{"--csv"}, "needs a value"},
                 {{"--sweep", "skill=0.3:1.0"}, "--sweep"},
                 {{"--sweep", "skill=0.8:0.3:0.1"}, "--sweep"},
                 {{"--sweep", "skill=0.3:1.0:0"}, "--sweep"},
                 {{"--sweep", "duels=1:2:1"}, "--sweep"},
                 {{"--sweep", "skill=0:1.5:0.5"}, "--sweep"},
                 {{"--plot", "a.svg"}, "give --sweep"},
                 {{"--sweep", "skill=0:1:0.5", "--profile", "p"}, "cannot be combined"}};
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

TEST(SimOptionsTest, SweepListsEverySkillFromFirstToLast) {
    std::string error;
    auto o = sim::SimOptions::Parse({"--sweep", "skill=0.3:1.0:0.1", "--plot", "w.svg"}, error);
    ASSERT_TRUE(o && o->sweep) << error;
    const auto skills = o->sweep->Skills();
    // Going from 0.3 to 1.0 by 0.1 takes seven steps, hence eight skills. Float sums can land just
    // past 1.0, and the count catches a last skill lost that way.
    ASSERT_EQ(skills.size(), 8u);
    EXPECT_FLOAT_EQ(skills.front(), 0.3f);
    EXPECT_FLOAT_EQ(skills.back(), 1.0f);
    EXPECT_EQ(o->plotPath, "w.svg");
}

TEST(SkillSweepTest, PlaysOneProfilePerSkillAndReportsEachInTableAndPlot) {
    sim::SkillRange range;
    std::string error;
    ASSERT_TRUE(sim::SkillRange::Parse("skill=0.2:1.0:0.8", range, error)) << error;
    sim::SkillSweep sweep(range, 4, 5);
    sweep.Run();
    ASSERT_EQ(sweep.Lines().size(), 2u);
    // Each line is the run a fresh profile at that skill gives on its own.
    EXPECT_EQ(sweep.Lines()[1].summary.wins, RunFresh(4, 1.0f, 5).wins);
    for (auto& line : sweep.Lines()) EXPECT_EQ(line.duels.size(), 4u);

    const std::string table = sweep.Table();
    EXPECT_NE(table.find(" 0.20  all"), std::string::npos) << table;
    EXPECT_NE(table.find(" 1.00  4-4"), std::string::npos) << table;  // ranges of one duel on a short run

    const std::string svg = sim::WinRatePlot::Svg(sweep);
    // A backward search from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    std::size_t lines = 0;
    // Resuming at `at + 1` moves past the match just counted.
    for (auto at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) lines++;
    EXPECT_EQ(lines, 2u);
    EXPECT_NE(svg.find("skill 0.20"), std::string::npos);
    EXPECT_NE(svg.find("duels played"), std::string::npos);
    engine::Profile::Use(nullptr);
}
