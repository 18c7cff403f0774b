// The rules every profile store follows, checked on the in-memory store and on SQLite alike.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "StoreTestSupport.h"
#include "platform/store/MemoryProfile.h"
#include "platform/store/SqliteProfile.h"

namespace {

using engine::ProfileBackend;

// Pairs the name a case is shown under with the factory that builds its store. The factory gets
// the fixture's folder, so a store kept in a file can put it there, while the in-memory one
// ignores the argument.
struct BackendCase {
    const char* name;
    std::function<std::unique_ptr<ProfileBackend>(const storetest::TempFolder&)> make;
};
// GoogleTest finds this overload through argument-dependent lookup and prints the name for a
// failing case instead of the struct's raw bytes.
void PrintTo(const BackendCase& c, std::ostream* out) { *out << c.name; }

class ProfileBackendTest : public ::testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override { _store = GetParam().make(_folder); }
    // Declared before _store because members are destroyed in reverse order: the store goes first,
    // and only then is the folder under it removed.
    storetest::TempFolder _folder;
    std::unique_ptr<ProfileBackend> _store;
};

TEST_P(ProfileBackendTest, MissingKeysReadAsDefaults) {
    EXPECT_FALSE(_store->Has("PlayerCoins"));
    EXPECT_EQ(_store->ReadInt("PlayerCoins"), 0);
    EXPECT_EQ(_store->ReadFloat("PlayerReward"), 0.0f);
    EXPECT_EQ(_store->ReadString("PlayerName"), "");
}

TEST_P(ProfileBackendTest, EachKindReadsBackAndKeysAreCaseSensitive) {
    _store->WriteInt("PlayerHp", INT_MIN);
    // Same letters as the key above with the opposite extreme, so a store that folded case would
    // overwrite INT_MIN and fail the first read.
    _store->WriteInt("playerhp", INT_MAX);
    _store->WriteFloat("PlayerCrtical", 1.75f);
    _store->WriteString("PlayerName", "Ann Lee");
    EXPECT_EQ(_store->ReadInt("PlayerHp"), INT_MIN);
    EXPECT_EQ(_store->ReadInt("playerhp"), INT_MAX);
    EXPECT_EQ(_store->ReadFloat("PlayerCrtical"), 1.75f);
    EXPECT_EQ(_store->ReadString("PlayerName"), "Ann Lee");
    EXPECT_FALSE(_store->Has("PLAYERHP"));
}

TEST_P(ProfileBackendTest, ReadingAnotherKindGivesTheDefaultButTheKeyIsPresent) {
    _store->WriteInt("IsFirstStart", 1);
    _store->WriteFloat("PlayerReward", 2.5f);
    // Text that looks like a number: ReadInt must still give 0, not a parsed 42.
    _store->WriteString("PlayerName", "42");
    EXPECT_TRUE(_store->Has("IsFirstStart"));
    EXPECT_EQ(_store->ReadFloat("IsFirstStart"), 0.0f);
    EXPECT_EQ(_store->ReadString("IsFirstStart"), "");
    EXPECT_EQ(_store->ReadInt("PlayerReward"), 0);
    EXPECT_EQ(_store->ReadString("PlayerReward"), "");
    EXPECT_EQ(_store->ReadInt("PlayerName"), 0);
    EXPECT_EQ(_store->ReadFloat("PlayerName"), 0.0f);
}

TEST_P(ProfileBackendTest, WritingAnotherKindReplacesTheValue) {
    _store->WriteInt("Key", 7);
    _store->WriteString("Key", "seven");
    EXPECT_EQ(_store->ReadInt("Key"), 0);
    EXPECT_EQ(_store->ReadString("Key"), "seven");
    _store->WriteFloat("Key", 7.5f);
    EXPECT_EQ(_store->ReadString("Key"), "");
    EXPECT_EQ(_store->ReadFloat("Key"), 7.5f);
}

TEST_P(ProfileBackendTest, DeleteAllEmptiesTheStoreAndItCanBeWrittenAgain) {
    _store->WriteInt("IsFirstStart", 0);
    _store->WriteFloat("PlayerReward", 1.0f);
    _store->WriteString("PlayerName", "Zoron");
    _store->EraseAll();
    for (const char* key : {"IsFirstStart", "PlayerReward", "PlayerName"}) EXPECT_FALSE(_store->Has(key)) << key;
    // Zero is also what a missing key reads as, so Has is what shows that this write took place.
    _store->WriteInt("JustFinishedTutorial", 0);
    EXPECT_TRUE(_store->Has("JustFinishedTutorial"));
    _store->Flush();
    EXPECT_EQ(_store->ReadInt("JustFinishedTutorial"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, ProfileBackendTest,
    ::testing::Values(BackendCase{"Memory",
                                  [](const storetest::TempFolder&) -> std::unique_ptr<ProfileBackend> {
                                      return std::make_unique<engine::MemoryProfile>();
                                  }},
                      BackendCase{"Sqlite",
                                  [](const storetest::TempFolder& folder) -> std::unique_ptr<ProfileBackend> {
                                      auto opened = engine::SqliteProfile::Open(folder / "profile.db");
                                      // Thrown out of SetUp, which GoogleTest by default catches
                                      // and reports as a failure, with the store's own message in
                                      // it.
                                      if (!opened.profile) throw std::runtime_error(opened.error->message);
                                      // The pointer is a member of a local, so a plain return
                                      // would try to copy it, which unique_ptr forbids. The result
                                      // also converts to the base type here.
                                      return std::move(opened.profile);
                                  }}),
    [](const ::testing::TestParamInfo<BackendCase>& info) { return std::string(info.param.name); });

}  // namespace
