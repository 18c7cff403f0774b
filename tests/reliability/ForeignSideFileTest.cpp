// The profile knows its own files: SQLite applies any write-ahead log or rollback journal it
// finds beside a database, checksums and all, even one copied from another profile. A log or
// journal that is not the profile's own is set aside with a notice and never applied; the
// profile's own log, left by a crash, still is.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "ReliabilitySupport.h"
#include "platform/store/ProfileRecovery.h"
#include "platform/store/SqliteProfile.h"

namespace {

namespace fs = std::filesystem;

// A closed profile at `path` holding Coins = `coins`.
void MakeProfile(const fs::path& path, int coins) {
    auto opened = engine::SqliteProfile::Open(path);
    ASSERT_TRUE(opened.profile) << opened.error->message;
    opened.profile->WriteInt("PlayerCoins", coins);
}

// The log of a profile in use that has just saved Coins = `coins`, as a crash would leave it,
// copied to `to` (and, when `withMainFile`, the main file beside it too).
void CopyLiveLog(const fs::path& path, int coins, const fs::path& to, bool withMainFile) {
    auto opened = engine::SqliteProfile::Open(path);
    ASSERT_TRUE(opened.profile) << opened.error->message;
    opened.profile->WriteInt("PlayerCoins", coins);
    if (withMainFile) fs::copy_file(path, to, fs::copy_options::overwrite_existing);
    fs::copy_file(path.string() + "-wal", to.string() + "-wal", fs::copy_options::overwrite_existing);
}

// A hot rollback journal of another database: a child dies in the middle of a big write.
void MakeForeignJournal(const fs::path& folder, const fs::path& to) {
    const fs::path other = folder / "other.db";
    storetest::ExecSql(other, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    const pid_t pid = ::fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(other.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA cache_size = 1; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                     "WHERE i < 20000) INSERT INTO t SELECT randomblob(100) FROM n; UPDATE t SET x = 2;",
                     nullptr, nullptr, nullptr);
        ::_exit(0);  // no commit, no rollback: the journal stays hot
    }
    ::waitpid(pid, nullptr, 0);
    fs::copy_file(other.string() + "-journal", to.string() + "-journal");
}

struct SideFile {
    const char* name;
    // Puts the side file beside folder/profile.db (which holds 1 coin) and returns the path
    // of the profile to open.
    std::function<fs::path(const fs::path& folder)> make;
    int coins;             // what the profile must hold after opening
    const char* setAside;  // the suffix of the file kept aside, or null when nothing is
    const char* whose;     // in the notice
};

const SideFile SIDE_FILES[] = {
    {"the profile's own log after a crash",
     [](const fs::path& folder) {
         CopyLiveLog(folder / "profile.db", 7, folder / "crashed.db", true);
         return folder / "crashed.db";
     },
     7, nullptr, nullptr},
    {"a log of another profile",
     [](const fs::path& folder) {
         MakeProfile(folder / "other.db", 2);
         CopyLiveLog(folder / "other.db", 999, folder / "profile.db", false);
         return folder / "profile.db";
     },
     1, "-wal", "another profile"},
    {"a log of another profile beside a name with # ? and %",
     [](const fs::path& folder) {
         const fs::path odd = folder / "odd #1?50%.db";
         MakeProfile(odd, 1);
         MakeProfile(folder / "other.db", 2);
         CopyLiveLog(folder / "other.db", 999, odd, false);
         return odd;
     },
     1, "-wal", "another profile"},
    {"an older log of this profile",
     [](const fs::path& folder) {
         CopyLiveLog(folder / "profile.db", 5, folder / "old.db", false);
         MakeProfile(folder / "profile.db", 6);  // saved and folded into the main file since
         fs::rename(folder / "old.db-wal", folder / "profile.db-wal");
         return folder / "profile.db";
     },
     6, "-wal", "an older state of this profile"},
    {"a rollback journal of another database",
     [](const fs::path& folder) {
         MakeForeignJournal(folder, folder / "profile.db");
         return folder / "profile.db";
     },
     1, "-journal", "another database"},
};

void PrintTo(const SideFile& c, std::ostream* os) { *os << c.name; }

class ForeignSideFileTest : public ::testing::TestWithParam<SideFile> {};

TEST_P(ForeignSideFileTest, OnlyTheProfilesOwnLogIsApplied) {
    const SideFile& c = GetParam();
    storetest::TempFolder folder;
    MakeProfile(folder / "profile.db", 1);
    const fs::path path = c.make(folder.Path());
    const std::string sideBytes = c.setAside ? storetest::ReadBytes(path.string() + c.setAside) : std::string();

    engine::RecoveredProfile opened = engine::OpenProfileOrRecover(path);
    ASSERT_TRUE(opened.persistent);
    EXPECT_EQ(opened.backend->ReadInt("PlayerCoins"), c.coins);
    EXPECT_FALSE(fs::exists(path.string() + ".damaged-1")) << "the profile itself is sound and stays";
    if (!c.setAside) {
        EXPECT_FALSE(opened.notice) << *opened.notice;
        return;
    }
    const fs::path kept = path.string() + c.setAside + ".foreign-1";
    ASSERT_TRUE(opened.notice);
    EXPECT_NE(opened.notice->find(c.whose), std::string::npos) << *opened.notice;
    EXPECT_NE(opened.notice->find(kept.string()), std::string::npos) << *opened.notice;
    EXPECT_TRUE(storetest::ReadBytes(kept) == sideBytes) << "the side file is kept as it was";
    opened.backend.reset();
    EXPECT_EQ(storetest::IntegrityOf(path), "ok");
}

INSTANTIATE_TEST_SUITE_P(SideFiles, ForeignSideFileTest, ::testing::ValuesIn(SIDE_FILES),
                         [](const auto& info) { return reltest::CaseName(info); });

}  // namespace
