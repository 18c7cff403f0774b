/*
 * Damages a profile file in several ways and checks that OpenProfileOrRecover keeps it aside under
 * a numbered name and hands back a working, persistent store with a notice. Each damage case is a
 * function that writes a bad file at the fixture's path, which the parameterised test then opens,
 * writes to, closes and opens again. The second fixture covers what lies around that: a missing or
 * empty file, damaged copies left from before, and a path that can't hold a file, where the store
 * falls back to memory.
 */
#include <gtest/gtest.h>

#include <functional>

#include "StoreTestSupport.h"
#include "platform/store/ProfileRecovery.h"
#include "platform/store/SqliteProfile.h"

namespace {

using engine::OpenProfileOrRecover;

// Writes 64 strings of 3000 bytes, about 192 KB, so the file spans many pages and halving it cuts
// off real content. Key27, for one, holds the letter b, as 27 % 26 is 1. The store closes when
// opened goes out of scope, before a caller edits the file.
void MakeRealProfile(const std::filesystem::path& path) {
    auto opened = engine::SqliteProfile::Open(path);
    ASSERT_TRUE(opened.profile);
    for (int i = 0; i < 64; ++i)
        opened.profile->WriteString("Key" + std::to_string(i), std::string(3000, 'a' + i % 26));
}

struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};
void PrintTo(const Damage& c, std::ostream* out) { *out << c.name; }

const Damage DAMAGES[] = {
    {"RandomBytes",
     [](const std::filesystem::path& p) {
         std::string bytes(10000, '\0');
         std::uint32_t x = 12345;
         // A congruential generator from a fixed start, so every run writes the same bytes.
         // Unsigned overflow wraps by definition, and the top byte is taken because the low bits
         // of such a generator repeat after short periods.
         for (char& c : bytes) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
         storetest::WriteBytes(p, bytes);
     }},
    {"TruncatedProfile",
     [](const std::filesystem::path& p) {
         MakeRealProfile(p);
         std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
     }},
    {"TruncatedInsideTheHeader",
     [](const std::filesystem::path& p) {
         MakeRealProfile(p);
         // SQLite's file header is 100 bytes long, so 60 leaves just part of it.
         std::filesystem::resize_file(p, 60);
     }},
    {"TextFileOfAnotherProgram",
     [](const std::filesystem::path& p) { storetest::WriteBytes(p, "[window]\nwidth=800\n"); }},
    {"DatabaseWithOtherTables",
     [](const std::filesystem::path& p) {
         storetest::ExecSql(p,
                            "CREATE TABLE settings (name TEXT, value TEXT); INSERT INTO settings VALUES ('a', 'b');");
     }},
    {"DatabaseOfAnotherProgram",
     [](const std::filesystem::path& p) {
         storetest::ExecSql(p, "PRAGMA application_id = 1234; CREATE TABLE profile (key TEXT);");
     }},
    {"ProfileTableMissing",
     [](const std::filesystem::path& p) {
         MakeRealProfile(p);
         storetest::ExecSql(p, "DROP TABLE profile; CREATE TABLE other (x INTEGER);");
     }},
    {"WrongColumnKinds",
     [](const std::filesystem::path& p) {
         MakeRealProfile(p);
         storetest::ExecSql(p,
                            "DROP TABLE profile;"
                            "CREATE TABLE profile (key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL,"
                            " number REAL, bytes TEXT);");
     }},
};

class ProfileRecoveryTest : public ::testing::TestWithParam<Damage> {
protected:
    storetest::TempFolder _folder;
    // Built from _folder, which must therefore stay declared above it.
    std::filesystem::path _path = _folder / "profile.db";
};

TEST_P(ProfileRecoveryTest, KeepsTheDamagedFileAsideAndStartsAFreshProfile) {
    GetParam().make(_path);
    // Read before recovery touches the file, to compare with the copy set aside.
    const std::string original = storetest::ReadBytes(_path);
    const auto aside = _folder / "profile.db.damaged-1";

    auto recovered = OpenProfileOrRecover(_path);
    ASSERT_TRUE(recovered.backend);
    EXPECT_TRUE(recovered.persistent);
    ASSERT_TRUE(recovered.notice);
    EXPECT_NE(recovered.notice->find("could not be read"), std::string::npos) << *recovered.notice;
    EXPECT_NE(recovered.notice->find(aside.string()), std::string::npos) << *recovered.notice;
    EXPECT_TRUE(storetest::ReadBytes(aside) == original) << "the damaged file must be kept as it was";

    EXPECT_FALSE(recovered.backend->Has("Key0"));
    recovered.backend->WriteInt("IsFirstStart", 1);
    // Closes the fresh store, so the next open has to find the value in the file.
    recovered.backend.reset();
    auto again = OpenProfileOrRecover(_path);
    // The message is evaluated only when the check fails, which is when notice holds a value to
    // dereference.
    EXPECT_FALSE(again.notice) << *again.notice;
    EXPECT_EQ(again.backend->ReadInt("IsFirstStart"), 1);
}

INSTANTIATE_TEST_SUITE_P(Damages, ProfileRecoveryTest, ::testing::ValuesIn(DAMAGES),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

class ProfileStartupTest : public ::testing::Test {
protected:
    storetest::TempFolder _folder;
    // The saves folder isn't made here, so opening a missing file also has to create its parent.
    std::filesystem::path _path = _folder / "saves" / "profile.db";
};

TEST_F(ProfileStartupTest, AMissingFileStartsANewProfileWithoutANotice) {
    auto recovered = OpenProfileOrRecover(_path);
    EXPECT_FALSE(recovered.notice);
    EXPECT_TRUE(recovered.persistent);
    EXPECT_TRUE(std::filesystem::exists(_path));
}

TEST_F(ProfileStartupTest, AnEmptyFileIsANewProfile) {
    std::filesystem::create_directories(_path.parent_path());
    storetest::WriteBytes(_path, "");
    auto recovered = OpenProfileOrRecover(_path);
    EXPECT_FALSE(recovered.notice);
    recovered.backend->WriteString("PlayerName", "Ann Lee");
    recovered.backend.reset();
    EXPECT_EQ(OpenProfileOrRecover(_path).backend->ReadString("PlayerName"), "Ann Lee");
}

TEST_F(ProfileStartupTest, EarlierDamagedCopiesAreNotReplaced) {
    std::filesystem::create_directories(_path.parent_path());
    storetest::WriteBytes(_path.string() + ".damaged-1", "first");
    // Number 2 is held by nothing but a side file, yet it must count as taken, which makes 3 the
    // next free number.
    storetest::WriteBytes(_path.string() + ".damaged-2-wal", "side file of the second");
    storetest::WriteBytes(_path, "garbage that is no database at all, long enough to hold a header ..........");
    auto recovered = OpenProfileOrRecover(_path);
    ASSERT_TRUE(recovered.notice);
    EXPECT_NE(recovered.notice->find("profile.db.damaged-3"), std::string::npos) << *recovered.notice;
    EXPECT_EQ(storetest::ReadBytes(_path.string() + ".damaged-1"), "first");
    EXPECT_EQ(storetest::ReadBytes(_path.string() + ".damaged-2-wal"), "side file of the second");
}

TEST_F(ProfileStartupTest, AnUnusablePathRunsInMemoryAndSaysSo) {
    std::filesystem::create_directories(_path);  // a folder where the file should be
    auto recovered = OpenProfileOrRecover(_path);
    ASSERT_TRUE(recovered.backend);
    EXPECT_FALSE(recovered.persistent);
    ASSERT_TRUE(recovered.notice);
    EXPECT_NE(recovered.notice->find("will not be saved"), std::string::npos) << *recovered.notice;
    EXPECT_NE(recovered.notice->find("is a folder"), std::string::npos) << *recovered.notice;
    recovered.backend->WriteInt("PlayerCoins", 5);
    EXPECT_EQ(recovered.backend->ReadInt("PlayerCoins"), 5);
    // The folder must still be there, not moved aside as a damaged file would be.
    EXPECT_TRUE(std::filesystem::is_directory(_path));
}

}  // namespace
