// A saved profile that cannot be read, given to the runner as the game would find it at start-up:
// the game must still start and play, say once and clearly that the profile could not be read,
// keep the damaged file beside it under a new name, byte for byte, and start a new profile in
// its place. A later start finds the new profile and says nothing.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "ReliabilitySupport.h"
#include "platform/store/SqliteProfile.h"

namespace {

using storetest::ExecSql;
using storetest::ReadBytes;
using storetest::WriteBytes;

constexpr const char* NOTICE = "could not be read";

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A profile the runner has really played on, folded into one file.
std::string PlayedProfileBytes(const storetest::TempFolder& folder) {
    const auto path = folder / "played.db";
    const auto run = reltest::RunSim({"--duels", "2", "--seed", "4", "--profile", path.string()}, folder / "played");
    if (run.exitCode != 0) throw std::runtime_error("could not make a played profile: " + run.Describe());
    return ReadBytes(path);
}

struct Damage {
    const char* name;
    // Writes the damaged profile at the path.
    std::function<void(const std::filesystem::path& path, const std::string& played)> make;
};

const Damage DAMAGES[] = {
    {"random bytes", [](auto& path, auto&) { WriteBytes(path, RandomBytes(6000, 17)); }},
    {"a profile cut to half its size",
     [](auto& path, auto& played) { WriteBytes(path, played.substr(0, played.size() / 2 + 123)); }},
    {"a profile cut inside its header", [](auto& path, auto& played) { WriteBytes(path, played.substr(0, 60)); }},
    {"a profile with its table's page overwritten",
     [](auto& path, auto& played) {
         // Page 2 (of 4096 bytes) is the root of the profile table.
         std::string bytes = played;
         const std::string junk = RandomBytes(600, 5);
         bytes.replace(4096, junk.size(), junk);
         WriteBytes(path, bytes);
     }},
    {"another program's text file",
     [](auto& path, auto&) { WriteBytes(path, "{\n  \"recent\": [\"a.txt\", \"b.txt\"],\n  \"zoom\": 1.5\n}\n"); }},
    {"another program's database",
     [](auto& path, auto&) {
         ExecSql(path, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                       "INSERT INTO notes (body) VALUES ('shopping'), ('ideas');");
     }},
    {"a profile database with the wrong tables",
     [](auto& path, auto&) {
         ExecSql(path, "PRAGMA application_id = 1195593798; PRAGMA user_version = 1;"
                       "CREATE TABLE profile (name TEXT, value TEXT);"
                       "INSERT INTO profile VALUES ('PlayerCoins', 'lots');");
     }},
    {"a profile database without its table",
     [](auto& path, auto&) {
         ExecSql(path, "PRAGMA application_id = 1195593798; PRAGMA user_version = 1;"
                       "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);");
     }},
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class DamagedProfileTest : public ::testing::TestWithParam<Damage> {
protected:
    static void SetUpTestSuite() {
        _folder = new storetest::TempFolder();
        _played = new std::string(PlayedProfileBytes(*_folder));
    }
    static void TearDownTestSuite() {
        delete _played;
        delete _folder;
    }
    static inline storetest::TempFolder* _folder = nullptr;
    static inline std::string* _played = nullptr;
};

TEST_P(DamagedProfileTest, GameStartsFreshSaysSoOnceAndKeepsTheDamagedFile) {
    storetest::TempFolder folder;
    const auto path = folder / "profile.db";
    GetParam().make(path, *_played);
    const std::string damaged = ReadBytes(path);
    const auto kept = folder / "profile.db.damaged-1";

    const auto first = reltest::RunSim({"--duels", "1", "--seed", "2", "--profile", path.string()}, folder / "run1");
    ASSERT_EQ(first.exitCode, 0) << first.Describe();
    EXPECT_EQ(reltest::DuelLines(first.out), 1) << first.Describe();
    // One line, naming the file, what is wrong and where the old file is.
    ASSERT_EQ(reltest::CountOf(first.err, NOTICE), 1u) << first.Describe();
    const auto lines = first.ErrLines();
    ASSERT_EQ(lines.size(), 1u) << first.Describe();
    EXPECT_NE(lines[0].find(path.string() + ":"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("kept as " + kept.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("new profile"), std::string::npos) << lines[0];
    EXPECT_EQ(reltest::CountOf(first.out, NOTICE), 0u);

    // The damaged file is beside the new one, unchanged; the new one holds the duel.
    ASSERT_TRUE(std::filesystem::exists(kept));
    EXPECT_TRUE(ReadBytes(kept) == damaged) << "the kept file differs from the damaged one";
    {
        auto reopened = engine::SqliteProfile::Open(path);
        ASSERT_TRUE(reopened.profile) << reopened.error->message;
        EXPECT_TRUE(reopened.profile->Has("IsFirstStart"));
        EXPECT_TRUE(reopened.profile->Has("PlayerCoins"));
    }

    // The next start continues the new profile without a word, and leaves the old file alone.
    const auto second = reltest::RunSim({"--duels", "1", "--seed", "3", "--profile", path.string()}, folder / "run2");
    ASSERT_EQ(second.exitCode, 0) << second.Describe();
    EXPECT_EQ(second.ErrLines().size(), 0u) << second.Describe();
    EXPECT_EQ(reltest::DuelLines(second.out), 1);
    EXPECT_TRUE(ReadBytes(kept) == damaged);
    EXPECT_FALSE(std::filesystem::exists(folder / "profile.db.damaged-2"));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedProfileTest, ::testing::ValuesIn(DAMAGES),
                         [](const auto& info) { return reltest::CaseName(info); });

// A second damage never overwrites the file kept from the first, and the damaged file's log
// goes with it.
TEST(DamagedProfileAgainTest, EarlierKeptFileAndSideFilesAreNeverOverwritten) {
    storetest::TempFolder folder;
    const auto path = folder / "profile.db";
    const std::string earlier = RandomBytes(3000, 1), now = RandomBytes(5000, 2), log = RandomBytes(900, 3);
    WriteBytes(folder / "profile.db.damaged-1", earlier);
    WriteBytes(path, now);
    WriteBytes(folder / "profile.db-wal", log);

    const auto run = reltest::RunSim({"--duels", "1", "--profile", path.string()}, folder / "run");
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.Describe();
    EXPECT_NE(run.err.find("kept as " + (folder / "profile.db.damaged-2").string()), std::string::npos) << run.err;
    EXPECT_TRUE(ReadBytes(folder / "profile.db.damaged-1") == earlier);
    EXPECT_TRUE(ReadBytes(folder / "profile.db.damaged-2") == now);
    EXPECT_TRUE(ReadBytes(folder / "profile.db.damaged-2-wal") == log);
    EXPECT_EQ(reltest::DuelLines(run.out), 1);
}

}  // namespace
