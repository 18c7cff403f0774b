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

struct BackendCase {
    const char* name;
    std::function<std::unique_ptr<ProfileBackend>(const storetest::TempFolder&)> make;
};

class ProfileBackendTest : public ::testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override { _store = GetParam().make(_folder); }
    storetest::TempFolder _folder;
    std::unique_ptr<ProfileBackend> _store;
};

TEST_P(ProfileBackendTest, MissingKeysReadAsDefaults) {
    EXPECT_FALSE(_store->HasKey("PlayerCoins"));
    EXPECT_EQ(_store->GetInt("PlayerCoins"), 0);
    EXPECT_EQ(_store->GetFloat("PlayerReward"), 0.0f);
    EXPECT_EQ(_store->GetString("PlayerName"), "");
}

TEST_P(ProfileBackendTest, EachKindReadsBackAndKeysAreCaseSensitive) {
    _store->SetInt("PlayerHp", INT_MIN);
    _store->SetInt("playerhp", INT_MAX);
    _store->SetFloat("PlayerCrtical", 1.75f);
    _store->SetString("PlayerName", "Ann Lee");
    EXPECT_EQ(_store->GetInt("PlayerHp"), INT_MIN);
    EXPECT_EQ(_store->GetInt("playerhp"), INT_MAX);
    EXPECT_EQ(_store->GetFloat("PlayerCrtical"), 1.75f);
    EXPECT_EQ(_store->GetString("PlayerName"), "Ann Lee");
    EXPECT_FALSE(_store->HasKey("PLAYERHP"));
}

TEST_P(ProfileBackendTest, ReadingAnotherKindGivesTheDefaultButTheKeyIsPresent) {
    _store->SetInt("IsFirstStart", 1);
    _store->SetFloat("PlayerReward", 2.5f);
    _store->SetString("PlayerName", "42");
    EXPECT_TRUE(_store->HasKey("IsFirstStart"));
    EXPECT_EQ(_store->GetFloat("IsFirstStart"), 0.0f);
    EXPECT_EQ(_store->GetString("IsFirstStart"), "");
    EXPECT_EQ(_store->GetInt("PlayerReward"), 0);
    EXPECT_EQ(_store->GetString("PlayerReward"), "");
    EXPECT_EQ(_store->GetInt("PlayerName"), 0);
    EXPECT_EQ(_store->GetFloat("PlayerName"), 0.0f);
}

TEST_P(ProfileBackendTest, WritingAnotherKindReplacesTheValue) {
    _store->SetInt("Key", 7);
    _store->SetString("Key", "seven");
    EXPECT_EQ(_store->GetInt("Key"), 0);
    EXPECT_EQ(_store->GetString("Key"), "seven");
    _store->SetFloat("Key", 7.5f);
    EXPECT_EQ(_store->GetString("Key"), "");
    EXPECT_EQ(_store->GetFloat("Key"), 7.5f);
}

TEST_P(ProfileBackendTest, DeleteAllEmptiesTheStoreAndItCanBeWrittenAgain) {
    _store->SetInt("IsFirstStart", 0);
    _store->SetFloat("PlayerReward", 1.0f);
    _store->SetString("PlayerName", "Zoron");
    _store->DeleteAll();
    for (const char* key : {"IsFirstStart", "PlayerReward", "PlayerName"}) EXPECT_FALSE(_store->HasKey(key)) << key;
    _store->SetInt("JustFinishedTutorial", 0);
    EXPECT_TRUE(_store->HasKey("JustFinishedTutorial"));
    _store->Flush();
    EXPECT_EQ(_store->GetInt("JustFinishedTutorial"), 0);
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
                                      if (!opened.profile) throw std::runtime_error(opened.error->message);
                                      return std::move(opened.profile);
                                  }}),
    [](const ::testing::TestParamInfo<BackendCase>& info) { return std::string(info.param.name); });

}  // namespace
