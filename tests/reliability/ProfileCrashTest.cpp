// The saved profile against a game that is killed at any moment: a writer process sets keys
// without pause and tells this process, through a pipe, what it is about to write and what
// each setter has returned; it is killed with SIGKILL at random moments, and after every kill
// the file must be sound and hold every acknowledged write (the one in flight may or may not
// have landed). The writer also folds its log into the main file now and then, as when the
// game goes to the background, so some kills land in the middle of a checkpoint.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>

#include "../platform/store/StoreTestSupport.h"
#include "platform/store/SqliteProfile.h"

namespace {

constexpr int KILLS = 200;
constexpr int MAX_DELAY_US = 50000;

enum Key : std::int32_t { COUNTER, VALUE, TEXT, KEY_COUNT };
const char* const KEY_NAMES[KEY_COUNT] = {"Counter", "Value", "Text"};

enum Phase : std::int32_t { INTENT, DONE, FAILED };

struct Record {
    std::int32_t key;
    std::int32_t value;
    std::int32_t phase;
};

// The string written for counter value i: its size varies so that writes span pages.
std::string TextFor(std::int32_t i) {
    std::string text = "text-" + std::to_string(i) + "-";
    text.append(static_cast<std::size_t>(i * 37 % 6000), static_cast<char>('a' + i % 26));
    return text;
}

void Send(int fd, Record r) {
    if (::write(fd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) ::_exit(5);
}

[[noreturn]] void RunWriter(const std::filesystem::path& path, int fd) {
    auto opened = engine::SqliteProfile::Open(path);
    if (!opened.profile) ::_exit(3);
    engine::SqliteProfile& store = *opened.profile;
    for (std::int32_t i = store.ReadInt("Counter") + 1;; ++i) {
        for (std::int32_t key = 0; key < KEY_COUNT; ++key) {
            Send(fd, {key, i, INTENT});
            if (key == COUNTER) store.WriteInt(KEY_NAMES[key], i);
            if (key == VALUE) store.WriteFloat(KEY_NAMES[key], static_cast<float>(i));
            if (key == TEXT) store.WriteString(KEY_NAMES[key], TextFor(i));
            Send(fd, {key, i, store.LastError().empty() ? DONE : FAILED});
        }
        if (i % 8 == 0) store.Flush();
    }
}

// What the store holds under a key as a counter value, or -1 when absent; -2 when the value
// is not one the writer could have written.
std::int32_t Stored(const engine::SqliteProfile& store, std::int32_t key) {
    if (!store.Has(KEY_NAMES[key])) return -1;
    if (key == COUNTER) return store.ReadInt(KEY_NAMES[key]);
    if (key == VALUE) return static_cast<std::int32_t>(store.ReadFloat(KEY_NAMES[key]));
    const std::string text = store.ReadString(KEY_NAMES[key]);
    const std::int32_t i = std::atoi(text.c_str() + std::min<std::size_t>(5, text.size()));
    return text == TextFor(i) ? i : -2;
}

TEST(ProfileCrashTest, EveryAcknowledgedWriteSurvivesAKill) {
    storetest::TempFolder folder;
    const auto path = folder / "profile.db";
    { ASSERT_TRUE(engine::SqliteProfile::Open(path).profile); }

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, MAX_DELAY_US);
    std::array<std::int32_t, KEY_COUNT> acked{-1, -1, -1}, intent{-1, -1, -1};
    long totalAcks = 0;
    int inFlightLanded = 0, killedBeforeAnyAck = 0;

    for (int kill = 0; kill < KILLS; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunWriter(path, fds[1]);
        }
        ::close(fds[1]);

        long acksThisRound = 0;
        bool failed = false;
        auto take = [&](const Record& r) {
            if (r.phase == INTENT) intent[r.key] = r.value;
            if (r.phase == DONE) acked[r.key] = r.value, ++acksThisRound;
            if (r.phase == FAILED) failed = true;
        };
        Record r{};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(random));
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() < 0) break;
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            if (::read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) break;
            take(r);
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        while (::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) take(r);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself at kill " << kill << " (status " << status << ")";
        ASSERT_FALSE(failed) << "a write reported an error at kill " << kill;
        totalAcks += acksThisRound;
        killedBeforeAnyAck += acksThisRound == 0;

        ASSERT_EQ(storetest::IntegrityOf(path), "ok") << "after kill " << kill;
        auto opened = engine::SqliteProfile::Open(path);
        ASSERT_TRUE(opened.profile) << opened.error->message;
        for (std::int32_t key = 0; key < KEY_COUNT; ++key) {
            const std::int32_t stored = Stored(*opened.profile, key);
            const bool landed = stored == intent[key] && intent[key] != acked[key];
            ASSERT_TRUE(stored == acked[key] || landed)
                << KEY_NAMES[key] << " holds " << stored << " after kill " << kill << "; acknowledged " << acked[key]
                << ", in flight " << intent[key];
            if (landed) acked[key] = stored, ++inFlightLanded;
        }
    }
    std::cout << "kills " << KILLS << ", acknowledged writes " << totalAcks << ", in-flight writes found on disk "
              << inFlightLanded << ", kills before the first acknowledgement of a round " << killedBeforeAnyAck << "\n";
    EXPECT_GT(totalAcks, 0);
}

}  // namespace
