// Saving failing while the game runs: a full disk (a small tmpfs the profile's log fills), a
// read-only profile file (run as an ordinary user, since root ignores a file's mode) and an
// I/O error (an SQLite file-system layer whose writes fail on demand). The runner must stop
// with the cause and a non-zero exit; the game must play on from memory and save everything
// at the first write after the disk works again; and the file must always hold keys that
// agree with each other.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <functional>
#include <optional>

#include "FailingWritesVfs.h"
#include "ProfileRules.h"
#include "ReliabilitySupport.h"
#include "content/GameContent.h"
#include "menus/LocationsData.h"
#include "platform/runtime/Platform.h"
#include "platform/store/Profile.h"
#include "platform/store/SqliteProfile.h"
#include "progression/LevelProgress.h"
#include "progression/PlayerCoins.h"
#include "progression/RewardCalculator.h"
#include "sim/SimRunner.h"

namespace {

namespace fs = std::filesystem;

// A tmpfs of `bytes` mounted at `at` for as long as this lives; Mounted() is false where this
// process may not mount (not root, no such file system).
class SmallDisk {
public:
    SmallDisk(const fs::path& at, int kilobytes) : _at(at) {
        fs::create_directories(at);
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        _mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (_mounted) ::umount2(_at.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return _mounted; }

private:
    fs::path _at;
    bool _mounted = false;
};

int Arenas() {
    content::RegisterGameScenes();
    return LocationsData::LoadStrict().GetNumberOfLocations();
}

// The profile at `path` opens intact and its keys agree with each other.
void ExpectSoundProfile(const fs::path& path) {
    ASSERT_EQ(storetest::IntegrityOf(path), "ok");
    auto opened = engine::SqliteProfile::Open(path);
    ASSERT_TRUE(opened.profile) << opened.error->message;
    EXPECT_EQ(reltest::CheckCounters(*opened.profile, Arenas()), "");
}

// ---- The runner -----------------------------------------------------------------------

struct RunnerCase {
    const char* name;
    // Prepares `folder` and returns the profile's path and the runner's command prefix, or
    // nothing where this machine cannot make the fault.
    std::function<std::optional<std::pair<fs::path, std::vector<std::string>>>(const fs::path& folder,
                                                                               std::optional<SmallDisk>& disk)>
        prepare;
    int duels;
    const char* reason;
};

const RunnerCase RUNNER_CASES[] = {
    {"full disk",
     [](const fs::path& folder,
        std::optional<SmallDisk>& disk) -> std::optional<std::pair<fs::path, std::vector<std::string>>> {
         // A new profile's log grows with every save until the disk is full.
         disk.emplace(folder / "disk", 192);
         if (!disk->Mounted()) return std::nullopt;
         return std::pair{folder / "disk" / "profile.db", std::vector<std::string>{}};
     },
     3000, "the disk is full"},
    {"read-only profile file",
     [](const fs::path& folder,
        std::optional<SmallDisk>&) -> std::optional<std::pair<fs::path, std::vector<std::string>>> {
         const fs::path path = folder / "profile.db";
         const auto played = reltest::RunSim({"--duels", "3", "--profile", path.string()}, folder / "first");
         if (played.exitCode != 0) return std::nullopt;
         ::chmod(path.c_str(), 0444);
         ::chmod(folder.c_str(), 0777);  // only the file is read-only
         if (::access("/usr/bin/setpriv", X_OK) != 0) return std::nullopt;
         return std::pair{
             path, std::vector<std::string>{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}};
     },
     5, "the profile file is read-only"},
};

void PrintTo(const RunnerCase& c, std::ostream* os) { *os << c.name; }

class RunnerSaveFailureTest : public ::testing::TestWithParam<RunnerCase> {};

TEST_P(RunnerSaveFailureTest, StopsWithTheCauseAndLeavesAgreeingKeys) {
    storetest::TempFolder folder;
    std::optional<SmallDisk> disk;
    const auto prepared = GetParam().prepare(folder.Path(), disk);
    if (!prepared) GTEST_SKIP() << "this machine cannot make the fault (needs root, tmpfs and setpriv)";
    const auto& [path, prefix] = *prepared;
    const std::string before = fs::exists(path) ? storetest::ReadBytes(path) : std::string();

    std::vector<std::string> args = prefix;
    for (const std::string& a : {std::string(reltest::SimBinary()), std::string("--duels"),
                                 std::to_string(GetParam().duels), std::string("--profile"), path.string()})
        args.push_back(a);
    const auto run = reltest::RunProgram(args, folder / "run");
    EXPECT_EQ(run.exitCode, 1) << run.Describe();
    EXPECT_NE(run.err.find(std::string("progress could not be saved, ") + GetParam().reason), std::string::npos)
        << run.Describe();
    EXPECT_EQ(run.err.find("attempt to write a readonly database\n"), std::string::npos);
    EXPECT_LT(reltest::DuelLines(run.out), GetParam().duels) << "the run went on without saving";

    // Whatever reached the file is whole: copied off the small disk before it goes.
    const fs::path kept = folder / "kept";
    fs::create_directories(kept);
    for (const char* side : {"", "-wal"})
        if (fs::exists(path.string() + side))
            fs::copy_file(path.string() + side, kept / ("profile.db" + std::string(side)));
    disk.reset();
    if (!before.empty()) {
        EXPECT_TRUE(storetest::ReadBytes(path) == before) << "the read-only file was changed";
    }
    ExpectSoundProfile(kept / "profile.db");
}

INSTANTIATE_TEST_SUITE_P(Faults, RunnerSaveFailureTest, ::testing::ValuesIn(RUNNER_CASES),
                         [](const auto& info) { return reltest::CaseName(info); });

// ---- The game in this process ---------------------------------------------------------

struct GameCase {
    const char* name;
    int diskKilobytes;  // 0: the profile on the ordinary disk
    // Makes saving fail (after the first duel) and makes it work again.
    std::function<void(const fs::path&folder)> breakSaving, mendSaving;
    engine::SaveProblem::Cause cause;
};

const GameCase GAME_CASES[] = {
    {"full disk", 256,
     [](const fs::path& folder) {
         // The space left is taken, but for a ballast that can be given back.
         storetest::WriteBytes(folder / "ballast", std::string(64 * 1024, 'b'));
         for (int i = 0;; ++i) {
             const fs::path fill = folder / ("fill-" + std::to_string(i));
             storetest::WriteBytes(fill, std::string(4096, 'f'));
             if (fs::file_size(fill) < 4096) break;
         }
     },
     [](const fs::path& folder) { fs::remove(folder / "ballast"); }, engine::SaveProblem::Cause::DiskFull},
    {"I/O error", 0, [](const fs::path&) { reltest::FailingWritesVfs::Arm(true); },
     [](const fs::path&) { reltest::FailingWritesVfs::Arm(false); }, engine::SaveProblem::Cause::DeviceError},
};

void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }

class GameSaveFailureTest : public ::testing::TestWithParam<GameCase> {
protected:
    // A new start of the game on the profile now in use, `duels` duels long.
    static void Play(int duels, std::uint64_t seed) {
        engine::Platform::Reset();
        PlayerCoins::ResetForTests();
        RewardCalculator::ResetForTests();
        LevelProgress::ResetForTests();
        sim::SimRunner::Settings settings;
        settings.duels = duels;
        settings.skill = 0.9f;
        settings.seed = seed;
        sim::SimRunner(settings).Run();
    }
};

TEST_P(GameSaveFailureTest, PlaysOnFromMemoryAndSavesAllAtTheNextWrite) {
    const GameCase& c = GetParam();
    storetest::TempFolder folder;
    const fs::path where = c.diskKilobytes ? folder / "disk" : folder.Path();
    std::optional<SmallDisk> disk;
    if (c.diskKilobytes) {
        disk.emplace(where, c.diskKilobytes);
        if (!disk->Mounted()) GTEST_SKIP() << "this machine cannot mount a small disk (needs root and tmpfs)";
    }
    reltest::FailingWritesVfs vfs;
    const fs::path path = where / "profile.db";
    auto opened = engine::SqliteProfile::Open(path);
    ASSERT_TRUE(opened.profile) << opened.error->message;
    engine::Profile::Use(std::move(opened.profile));
    Play(1, 1);
    ASSERT_FALSE(engine::Profile::LastSaveProblem());

    c.breakSaving(where);
    Play(3, 2);
    const auto problem = engine::Profile::LastSaveProblem();
    ASSERT_TRUE(problem) << "saving did not fail";
    EXPECT_EQ(problem->cause, c.cause) << problem->detail;
    EXPECT_NE(problem->ForPlayer().find("Progress could not be saved"), std::string::npos);
    // The game went on from memory: the three duels count.
    const int wins = LevelProgress::AllTimeWinsCount(), coins = PlayerCoins::CoinsAmount();
    EXPECT_EQ(engine::Profile::ReadInt("AllTimeWins"), wins);
    EXPECT_EQ(engine::Profile::ReadInt("PlayerCoins"), coins);

    c.mendSaving(where);
    engine::Profile::WriteInt("IsSound", 1);  // the next write of any kind saves what is pending
    EXPECT_FALSE(engine::Profile::LastSaveProblem());
    engine::Profile::Use(nullptr);

    auto reopened = engine::SqliteProfile::Open(path);
    ASSERT_TRUE(reopened.profile) << reopened.error->message;
    EXPECT_EQ(reopened.profile->ReadInt("AllTimeWins"), wins);
    EXPECT_EQ(reopened.profile->ReadInt("PlayerCoins"), coins);
    EXPECT_EQ(reltest::CheckCounters(*reopened.profile, Arenas()), "");
}

INSTANTIATE_TEST_SUITE_P(Faults, GameSaveFailureTest, ::testing::ValuesIn(GAME_CASES),
                         [](const auto& info) { return reltest::CaseName(info); });

}  // namespace
