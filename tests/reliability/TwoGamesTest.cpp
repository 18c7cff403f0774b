// Two games on one profile: while one process holds it, a second one is refused before it
// touches the files, and once the holder is killed (by SIGKILL, with no chance to tidy up)
// the profile opens again at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "ReliabilitySupport.h"
#include "platform/store/ProfileRecovery.h"
#include "platform/store/SqliteProfile.h"

namespace {

namespace fs = std::filesystem;

// A child process that opens the profile, writes to it and waits to be killed.
pid_t HoldProfile(const fs::path& path) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        auto opened = engine::SqliteProfile::Open(path);
        if (!opened.profile) ::_exit(3);
        opened.profile->WriteInt("AllTimeWins", 7);
        const char ok = 'k';
        if (::write(ready[1], &ok, 1) != 1) ::_exit(5);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char got = 0;
    const bool opened = ::read(ready[0], &got, 1) == 1;
    ::close(ready[0]);
    if (!opened) {
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

// One way a second game meets the profile: `refused` checks what it does while the profile
// is held, `admitted` what it does once the holder is gone.
struct SecondGame {
    const char* name;
    std::function<void(const fs::path&profile, const fs::path&scratch)> refused, admitted;
};

const SecondGame SECOND_GAMES[] = {
    {"the runner",
     [](const fs::path& profile, const fs::path& scratch) {
         const auto run = reltest::RunSim({"--duels", "2", "--profile", profile.string()}, scratch);
         EXPECT_EQ(run.exitCode, 3) << run.Describe();
         EXPECT_EQ(reltest::DuelLines(run.out), 0) << run.Describe();
         EXPECT_NE(run.err.find("is in use by another running game"), std::string::npos) << run.Describe();
     },
     [](const fs::path& profile, const fs::path& scratch) {
         const auto run = reltest::RunSim({"--duels", "2", "--profile", profile.string()}, scratch);
         EXPECT_EQ(run.exitCode, 0) << run.Describe();
         EXPECT_EQ(reltest::DuelLines(run.out), 2) << run.Describe();
     }},
    {"the game's start-up",
     [](const fs::path& profile, const fs::path&) {
         // The app offers this temporary profile, which is never saved, or to quit.
         engine::RecoveredProfile recovered = engine::OpenProfileOrRecover(profile);
         EXPECT_TRUE(recovered.inUse);
         EXPECT_FALSE(recovered.persistent);
         ASSERT_TRUE(recovered.notice);
         EXPECT_NE(recovered.notice->find("in use by another Glyphcast"), std::string::npos) << *recovered.notice;
         EXPECT_NE(recovered.notice->find("never saved"), std::string::npos) << *recovered.notice;
         EXPECT_FALSE(recovered.backend->Has("AllTimeWins")) << "the temporary profile starts empty";
     },
     [](const fs::path& profile, const fs::path&) {
         engine::RecoveredProfile recovered = engine::OpenProfileOrRecover(profile);
         EXPECT_FALSE(recovered.inUse);
         EXPECT_TRUE(recovered.persistent);
         EXPECT_FALSE(recovered.notice) << *recovered.notice;
         EXPECT_EQ(recovered.backend->ReadInt("AllTimeWins"), 7);
     }},
};

void PrintTo(const SecondGame& c, std::ostream* os) { *os << c.name; }

class TwoGamesTest : public ::testing::TestWithParam<SecondGame> {};

TEST_P(TwoGamesTest, SecondGameIsRefusedUntilTheFirstDiesEvenByKill9) {
    storetest::TempFolder folder;
    const fs::path path = folder / "profile.db";
    const pid_t holder = HoldProfile(path);
    ASSERT_GT(holder, 0);
    const std::string held = storetest::ReadBytes(path), heldLog = storetest::ReadBytes(path.string() + "-wal");

    GetParam().refused(path, folder / "refused");
    EXPECT_TRUE(storetest::ReadBytes(path) == held) << "the second game changed the profile";
    EXPECT_TRUE(storetest::ReadBytes(path.string() + "-wal") == heldLog) << "the second game changed the log";
    EXPECT_FALSE(fs::exists(folder / "profile.db.damaged-1"));

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(fs::exists(path.string() + ".lock")) << "the lock file stays; its lock went with the process";
    GetParam().admitted(path, folder / "admitted");
}

INSTANTIATE_TEST_SUITE_P(Openers, TwoGamesTest, ::testing::ValuesIn(SECOND_GAMES),
                         [](const auto& info) { return reltest::CaseName(info); });

}  // namespace
