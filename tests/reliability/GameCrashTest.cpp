// The game itself killed while it plays: a child process plays on a real SQLite profile with
// the runner's bot and is killed with SIGKILL at random moments around a duel's reward payment
// (the 1.4 s coin flight that ends with the coins being written) and around purchases. It
// reports every write it is about to make and every write that returned through a pipe; the
// writes of one player action (a batch) return together. After each kill the profile must open
// intact, every key must hold its last acknowledged value or the one in flight, the writes of
// an action in flight must have landed all or none, and the keys must agree with each other by
// the rules of the stats, the rewards and the shop; the next child starts the game again from
// that profile, and at the end the built runner continues it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "ProfileRules.h"
#include "ReliabilitySupport.h"
#include "content/GameContent.h"
#include "content/Scenes.h"
#include "flow/GameController.h"
#include "menus/LocationsData.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/runtime/Platform.h"
#include "platform/store/Profile.h"
#include "platform/store/SqliteProfile.h"
#include "sim/BotPlayer.h"

namespace {

constexpr int ROUNDS = 150;
constexpr float STEP = 1.f / 60.f;
// Frames after the reward button during which the child slows down, so kills can land at any
// moment of the flight and just after it: 2 s of game time, the flight being 1.4 s.
constexpr int WATCHED_FRAMES = 120;
constexpr int WATCHED_FRAME_PAUSE_US = 150;
// Game seconds a child may play before a flight has to have started.
constexpr double CHILD_GAME_TIME_LIMIT = 3600.0;

enum Kind : std::int32_t { KIND_INT = 1, KIND_FLOAT = 2, KIND_STRING = 3 };

// One message from the child. Writes: INTENT before a setter, DONE or FAILED after it;
// FLIGHT when a reward button has been pressed; FRAME n for the n-th frame after it.
struct Message {
    enum Type : std::int32_t { INTENT, DONE, FAILED, DELETE_ALL, FLIGHT, FRAME } type;
    std::int32_t kind = 0;
    std::int64_t number = 0;  // an int, a float's bits, or a string's hash
    std::int64_t size = 0;    // a string's length
    std::int32_t batch = 0;   // the player action a write belongs to (0: a write by itself)
    char key[40] = {};
};
static_assert(sizeof(Message) <= PIPE_BUF, "messages must reach the pipe in one piece");

std::int64_t Hash(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return static_cast<std::int64_t>(h);
}

struct Value {
    std::int32_t kind = 0;
    std::int64_t number = 0;
    std::int64_t size = 0;
    bool operator==(const Value&) const = default;
};

std::string Show(const Value& v) {
    if (v.kind == KIND_INT) return "int " + std::to_string(v.number);
    if (v.kind == KIND_FLOAT) {
        float f;
        const auto bits = static_cast<std::uint32_t>(v.number);
        std::memcpy(&f, &bits, sizeof f);
        return "float " + std::to_string(f);
    }
    if (v.kind == KIND_STRING) return "string of " + std::to_string(v.size) + " bytes";
    return "missing";
}

// The child's profile: the real SQLite store, telling the parent about every write.
class ReportingProfile final : public engine::ProfileBackend {
public:
    ReportingProfile(std::unique_ptr<engine::SqliteProfile> inner, int fd) : _inner(std::move(inner)), _fd(fd) {}

    bool Has(const std::string& key) const override { return _inner->Has(key); }
    int ReadInt(const std::string& key) const override { return _inner->ReadInt(key); }
    float ReadFloat(const std::string& key) const override { return _inner->ReadFloat(key); }
    std::string ReadString(const std::string& key) const override { return _inner->ReadString(key); }
    void WriteInt(const std::string& key, int value) override {
        Around(key, {KIND_INT, value, 0}, [&] { _inner->WriteInt(key, value); });
    }
    void WriteFloat(const std::string& key, float value) override {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Around(key, {KIND_FLOAT, bits, 0}, [&] { _inner->WriteFloat(key, value); });
    }
    void WriteString(const std::string& key, const std::string& value) override {
        Around(key, {KIND_STRING, Hash(value), static_cast<std::int64_t>(value.size())},
               [&] { _inner->WriteString(key, value); });
    }
    void EraseAll() override {
        Send({Message::DELETE_ALL});
        _inner->EraseAll();
    }
    void BeginBatch() override {
        if (_depth++ == 0) ++_batch;
        _inner->BeginBatch();
    }
    // The batch's writes are acknowledged when the outermost one has been saved.
    void EndBatch() override {
        _inner->EndBatch();
        if (--_depth > 0) return;
        for (Message& m : _held) {
            m.type = _inner->LastError().empty() ? Message::DONE : Message::FAILED;
            Send(m);
        }
        _held.clear();
    }
    void Flush() override { _inner->Flush(); }

    void Send(Message m) const {
        if (::write(_fd, &m, sizeof m) != static_cast<ssize_t>(sizeof m)) ::_exit(5);
    }

private:
    template <typename F>
    void Around(const std::string& key, Value v, F write) {
        Message m{Message::INTENT, v.kind, v.number, v.size, _depth > 0 ? _batch : 0};
        std::strncpy(m.key, key.c_str(), sizeof m.key - 1);
        Send(m);
        write();
        if (_depth > 0) {
            _held.push_back(m);
            return;
        }
        m.type = _inner->LastError().empty() ? Message::DONE : Message::FAILED;
        Send(m);
    }

    std::unique_ptr<engine::SqliteProfile> _inner;
    int _fd;
    int _depth = 0;
    std::int32_t _batch = 0;
    std::vector<Message> _held;
};

// The child: plays from the profile as it stands until killed.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& path, int fd, std::uint64_t seed) {
    auto opened = engine::SqliteProfile::Open(path);
    if (!opened.profile) ::_exit(3);
    auto reporting = std::make_unique<ReportingProfile>(std::move(opened.profile), fd);
    ReportingProfile* reporter = reporting.get();
    engine::Profile::Use(std::move(reporting));

    engine::Platform::Reset();
    engine::Random::InitState(seed);
    content::RegisterGameScenes();
    engine::SceneManager::LoadNow(content::BOOT_SCENE);
    sim::BotPlayer bot({0.9f, seed * 31 + 7});

    GameController* watched = nullptr;
    engine::Subscription onMenu;
    int watchedFrames = -1;
    while (engine::Time::GameTime() < CHILD_GAME_TIME_LIMIT) {
        if (GameController* gc = GameController::Instance(); gc != watched) {
            watched = gc;
            onMenu.Reset();
            // Both reward buttons return to the menu first, then start the coin flight.
            if (gc)
                onMenu = gc->ReturnToMainMenu.Subscribe([&] {
                    reporter->Send({Message::FLIGHT});
                    watchedFrames = 0;
                });
        }
        bot.Tick(STEP);
        engine::Engine::Step(STEP);
        if (watchedFrames >= 0 && watchedFrames < WATCHED_FRAMES) {
            Message m{Message::FRAME};
            m.number = watchedFrames++;
            reporter->Send(m);
            std::this_thread::sleep_for(std::chrono::microseconds(WATCHED_FRAME_PAUSE_US));
        }
    }
    ::_exit(4);  // no reward flight in all that time: the parent reports it
}

// Whether a write to the coins raises them: the reward being paid.
bool IsPayment(const Message& m, const std::map<std::string, Value>& acked) {
    if (std::string(m.key) != "PlayerCoins") return false;
    const auto known = acked.find("PlayerCoins");
    return known == acked.end() || m.number > known->second.number;
}

// Whether a write is a purchase's new stat (the first write of a purchase).
bool IsPurchase(const Message& m) {
    const std::string key(m.key);
    return m.batch != 0 && (key == "PlayerHp" || key == "PlayerDamage" || key == "PlayerReward");
}

// What the profile file holds under each of the keys.
std::map<std::string, Value> OnDisk(const engine::SqliteProfile& p, const std::map<std::string, Value>& keys) {
    std::map<std::string, Value> disk;
    for (const auto& [key, model] : keys) {
        Value v;
        if (p.Has(key)) {
            // A key holds one kind; the others read as their defaults.
            const std::string s = p.ReadString(key);
            const float f = p.ReadFloat(key);
            const int i = p.ReadInt(key);
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            if (model.kind == KIND_STRING) v = {KIND_STRING, Hash(s), static_cast<std::int64_t>(s.size())};
            if (model.kind == KIND_FLOAT) v = {KIND_FLOAT, bits, 0};
            if (model.kind == KIND_INT) v = {KIND_INT, i, 0};
        }
        disk[key] = v;
    }
    return disk;
}

TEST(GameCrashTest, ProfileSurvivesKillsAroundTheRewardPayment) {
    storetest::TempFolder folder;
    const auto path = folder / "profile.db";
    content::RegisterGameScenes();
    const int arenas = LocationsData::LoadStrict().GetNumberOfLocations();
    ASSERT_GE(arenas, 2);

    std::mt19937 random(4242);
    std::map<std::string, Value> acked;  // what each key must hold, unless its write was in flight
    int killsBeforePayment = 0, killsDuringPayment = 0, killsAfterPayment = 0, inFlightLanded = 0;
    int killsAtCoinWrite = 0, killsAtPurchase = 0, batchesInFlight = 0, batchesLanded = 0;
    long writesAcked = 0;

    for (int round = 0; round < ROUNDS; ++round) {
        // Most rounds are killed at a random frame of the watched stretch, some as the coins
        // are about to be written; a random wait inside the frame follows either way.
        // Some are aimed at a purchase: killed as its first write is made, then a random wait
        // that lands before, during or after its commit.
        const bool atCoinWrite = round % 4 == 3, atPurchase = round % 4 == 1;
        const int targetFrame = std::uniform_int_distribution<int>(0, WATCHED_FRAMES - 1)(random);
        const int extraWaitUs =
            std::uniform_int_distribution<int>(0, atCoinWrite || atPurchase ? 1500 : 400)(random);

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            PlayUntilKilled(path, fds[1], 1000 + round);
        }
        ::close(fds[1]);

        std::map<std::string, Value> intent;  // writes begun and not acknowledged
        std::map<std::string, std::int32_t> intentBatch;
        bool flight = false, paid = false, failed = false, fired = false;
        auto take = [&](const Message& m) {
            const std::string key(m.key);
            const Value v{m.kind, m.number, m.size};
            if (m.type == Message::INTENT) intent[key] = v, intentBatch[key] = m.batch;
            if (m.type == Message::DONE) {
                // Coins rise only by a payment (purchases lower them).
                if (flight && IsPayment(m, acked)) paid = true;
                acked[key] = v, intent.erase(key), ++writesAcked;
            }
            if (m.type == Message::FAILED) failed = true;
            if (m.type == Message::DELETE_ALL)
                for (auto& [k, value] : acked) value = Value{};
            if (m.type == Message::FLIGHT) flight = true;
        };
        auto shouldFire = [&](const Message& m) {
            if (!flight) return false;
            if (atCoinWrite) return m.type == Message::INTENT && IsPayment(m, acked);
            if (atPurchase) return m.type == Message::INTENT && IsPurchase(m);
            return m.type == Message::FRAME && m.number == targetFrame;
        };

        Message m{};
        bool childEnded = false;
        while (!fired) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 60000) <= 0) break;
            if (::read(fds[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) {
                childEnded = true;
                break;
            }
            take(m);
            if (shouldFire(m)) fired = true;
        }
        if (fired) std::this_thread::sleep_for(std::chrono::microseconds(extraWaitUs));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        while (::read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m)) take(m);
        ::close(fds[0]);
        ASSERT_FALSE(childEnded) << "the game stopped by itself in round " << round << " (status " << status << ")";
        ASSERT_TRUE(fired) << "no reward flight was reached in round " << round;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        ASSERT_FALSE(failed) << "a write reported an error in round " << round;

        const bool coinsInFlight = intent.count("PlayerCoins") && intent.at("PlayerCoins").number >
                                                                     acked["PlayerCoins"].number;
        killsAtCoinWrite += atCoinWrite;
        killsAtPurchase += atPurchase;
        if (coinsInFlight) ++killsDuringPayment;
        else if (paid) ++killsAfterPayment;
        else ++killsBeforePayment;

        ASSERT_EQ(storetest::IntegrityOf(path), "ok") << "after the kill of round " << round;
        auto opened = engine::SqliteProfile::Open(path);
        ASSERT_TRUE(opened.profile) << opened.error->message;
        for (const auto& [key, v] : intent) acked.try_emplace(key);  // a key never acknowledged
        const auto disk = OnDisk(*opened.profile, acked);
        // An action's writes in flight landed all or none (a write of an unchanged value tells
        // nothing and is left out).
        std::map<std::int32_t, std::pair<int, int>> landedAndNot;
        for (const auto& [key, v] : intent) {
            if (intentBatch[key] == 0 || v == acked[key]) continue;
            auto& [landed, not_] = landedAndNot[intentBatch[key]];
            ++(disk.at(key) == v ? landed : not_);
        }
        for (const auto& [batch, counts] : landedAndNot) {
            ASSERT_TRUE(counts.first == 0 || counts.second == 0)
                << "after the kill of round " << round << ", " << counts.first << " writes of one action landed and "
                << counts.second << " did not";
            ++batchesInFlight;
            batchesLanded += counts.first > 0;
        }
        for (const auto& [key, want] : acked) {
            const Value& got = disk.at(key);
            const bool landed = intent.count(key) && got == intent.at(key) && !(got == want);
            ASSERT_TRUE(got == want || landed)
                << key << " holds " << Show(got) << " after the kill of round " << round << "; acknowledged "
                << Show(want) << (intent.count(key) ? ", in flight " + Show(intent.at(key)) : std::string());
            if (landed) acked[key] = got, ++inFlightLanded;
        }
        const std::string faults = reltest::CheckCounters(*opened.profile, arenas);
        ASSERT_TRUE(faults.empty()) << "after the kill of round " << round << ": " << faults;
    }
    std::cout << "rounds " << ROUNDS << ": killed before the coins were written " << killsBeforePayment
              << ", while they were written " << killsDuringPayment << ", after " << killsAfterPayment
              << " (aimed at the coin write " << killsAtCoinWrite << ", at a purchase " << killsAtPurchase
              << "); actions in flight at the kill " << batchesInFlight << ", of which landed whole " << batchesLanded
              << "; writes acknowledged " << writesAcked
              << ", in-flight writes found on disk " << inFlightLanded << "\n";

    // The built runner continues the killed profile without a notice, and leaves it sound.
    const int winsBefore = engine::SqliteProfile::Open(path).profile->ReadInt("AllTimeWins");
    const auto run = reltest::RunSim({"--duels", "3", "--seed", "77", "--profile", path.string()}, folder / "run");
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_EQ(run.ErrLines().size(), 0u) << run.Describe();
    EXPECT_EQ(reltest::DuelLines(run.out), 3) << run.Describe();
    EXPECT_EQ(storetest::IntegrityOf(path), "ok");
    auto after = engine::SqliteProfile::Open(path);
    ASSERT_TRUE(after.profile);
    EXPECT_GE(after.profile->ReadInt("AllTimeWins"), winsBefore);
    EXPECT_EQ(after.profile->ReadInt("IsFirstStart"), 0);
    EXPECT_EQ(reltest::CheckCounters(*after.profile, arenas), "");
}

}  // namespace
