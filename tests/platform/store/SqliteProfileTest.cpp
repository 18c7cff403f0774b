#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "StoreTestSupport.h"
#include "platform/store/SqliteProfile.h"

namespace {

using engine::ProfileError;
using engine::SqliteProfile;

std::unique_ptr<SqliteProfile> OpenOrFail(const std::filesystem::path& path) {
    auto opened = SqliteProfile::Open(path);
    EXPECT_TRUE(opened.profile) << (opened.error ? opened.error->message : "");
    return std::move(opened.profile);
}

class SqliteProfileTest : public ::testing::Test {
protected:
    storetest::TempFolder _folder;
    std::filesystem::path _path = _folder / "profile.db";
};

// Bit patterns, so that NaN payloads and the sign of zero are compared exactly.
const std::uint32_t FLOAT_BITS[] = {
    std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN()),
    0x7FA00001u,  // a signalling NaN with a payload
    0xFFC12345u,  // a negative NaN with a payload
    std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity()),
    std::bit_cast<std::uint32_t>(-std::numeric_limits<float>::infinity()),
    std::bit_cast<std::uint32_t>(-0.0f),
    std::bit_cast<std::uint32_t>(std::numeric_limits<float>::denorm_min()),
    std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max()),
    std::bit_cast<std::uint32_t>(0.1f),
};

std::string Strings(std::size_t i) {
    switch (i) {
        case 0:
            return "";
        case 1:
            return std::string("nul\0inside", 10);
        case 2:
            return "\xff\xfe not UTF-8 \xc3";
        case 3:
            return "Zo\xc3\xabl \xe2\x9c\xa8";
        default: {
            std::string big(8u << 20, '\0');  // 8 MB
            for (std::size_t k = 0; k < big.size(); ++k) big[k] = static_cast<char>((k * 2654435761u) >> 13);
            return big;
        }
    }
}
constexpr std::size_t STRING_CASES = 5;

TEST_F(SqliteProfileTest, EveryKindOfValueSurvivesClosingAndReopening) {
    {
        auto store = OpenOrFail(_path);
        ASSERT_TRUE(store);
        store->SetInt("Min", std::numeric_limits<int>::min());
        store->SetInt("Max", std::numeric_limits<int>::max());
        store->SetInt("PlayerCoins", 0);
        for (std::size_t i = 0; i < std::size(FLOAT_BITS); ++i)
            store->SetFloat("F" + std::to_string(i), std::bit_cast<float>(FLOAT_BITS[i]));
        for (std::size_t i = 0; i < STRING_CASES; ++i) store->SetString("S" + std::to_string(i), Strings(i));
        store->SetString(std::string("key\0with nul", 12), "odd key");
    }
    auto store = OpenOrFail(_path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("Max"), std::numeric_limits<int>::max());
    EXPECT_TRUE(store->HasKey("PlayerCoins"));
    for (std::size_t i = 0; i < std::size(FLOAT_BITS); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("F" + std::to_string(i))), FLOAT_BITS[i]) << i;
    for (std::size_t i = 0; i < STRING_CASES; ++i)
        EXPECT_TRUE(store->GetString("S" + std::to_string(i)) == Strings(i)) << i;
    EXPECT_EQ(store->GetString(std::string("key\0with nul", 12)), "odd key");
    EXPECT_FALSE(store->HasKey("key"));
    EXPECT_EQ(storetest::IntegrityOf(_path), "ok");
}

TEST_F(SqliteProfileTest, AWriteIsOnDiskWhenTheSetterReturns) {
    auto writer = OpenOrFail(_path);
    ASSERT_TRUE(writer);
    writer->SetInt("PlayerCoins", 125);
    writer->SetFloat("PlayerReward", 1.25f);
    writer->SetString("PlayerName", "Magon");
    {
        auto reader = OpenOrFail(_path);  // a second connection, reading the file
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->GetInt("PlayerCoins"), 125);
        EXPECT_EQ(reader->GetFloat("PlayerReward"), 1.25f);
        EXPECT_EQ(reader->GetString("PlayerName"), "Magon");
    }
    writer->SetString("PlayerCoins", "replaced");
    writer->DeleteAll();
    writer->SetInt("JustFinishedTutorial", 0);
    auto reader = OpenOrFail(_path);
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->HasKey("PlayerCoins"));
    EXPECT_FALSE(reader->HasKey("PlayerName"));
    EXPECT_TRUE(reader->HasKey("JustFinishedTutorial"));
    EXPECT_TRUE(writer->LastError().empty());
}

TEST_F(SqliteProfileTest, AKindChangeIsKeptAcrossReopening) {
    {
        auto store = OpenOrFail(_path);
        store->SetFloat("IsSound", 1.0f);
        store->SetInt("IsSound", 1);
    }
    auto store = OpenOrFail(_path);
    EXPECT_EQ(store->GetInt("IsSound"), 1);
    EXPECT_EQ(store->GetFloat("IsSound"), 0.0f);
}

TEST_F(SqliteProfileTest, CreatesMissingFoldersOnTheWay) {
    const auto deep = _folder / "a" / "b" / "profile.db";
    {
        auto store = OpenOrFail(deep);
        ASSERT_TRUE(store);
        store->SetInt("CurrentRule", 2);
    }
    EXPECT_EQ(OpenOrFail(deep)->GetInt("CurrentRule"), 2);
}

TEST_F(SqliteProfileTest, AnIntegerEditedBeyond32BitsSaturates) {
    {
        auto store = OpenOrFail(_path);
        store->SetInt("PlayerCoins", 1);
        store->SetInt("PlayerHp", 1);
    }
    storetest::ExecSql(_path,
                       "UPDATE profile SET number = 9000000000 WHERE key = 'PlayerCoins';"
                       "UPDATE profile SET number = -9000000000 WHERE key = 'PlayerHp';");
    auto store = OpenOrFail(_path);
    EXPECT_EQ(store->GetInt("PlayerCoins"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("PlayerHp"), std::numeric_limits<int>::min());
}

struct UnusablePath {
    const char* name;
    std::function<std::filesystem::path(const storetest::TempFolder&)> make;
    const char* fragment;
};

class SqliteProfileUnusableTest : public ::testing::TestWithParam<UnusablePath> {
protected:
    storetest::TempFolder _folder;
};

TEST_P(SqliteProfileUnusableTest, GivesAClearErrorAndLeavesThePathAlone) {
    const auto path = GetParam().make(_folder);
    const auto opened = SqliteProfile::Open(path);
    ASSERT_FALSE(opened.profile);
    ASSERT_TRUE(opened.error);
    EXPECT_EQ(opened.error->kind, ProfileError::Kind::Unavailable);
    EXPECT_NE(opened.error->message.find(GetParam().fragment), std::string::npos) << opened.error->message;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SqliteProfileUnusableTest,
    ::testing::Values(UnusablePath{"FolderInTheWay",
                                   [](const storetest::TempFolder& f) {
                                       std::filesystem::create_directory(f / "profile.db");
                                       return f / "profile.db";
                                   },
                                   "is a folder"},
                      UnusablePath{"ParentIsAFile",
                                   [](const storetest::TempFolder& f) {
                                       storetest::WriteBytes(f / "file", "x");
                                       return f / "file" / "profile.db";
                                   },
                                   "could not be made"},
                      UnusablePath{"NewerFormat",
                                   [](const storetest::TempFolder& f) {
                                       { (void)SqliteProfile::Open(f / "profile.db"); }
                                       storetest::ExecSql(f / "profile.db", "PRAGMA user_version = 7;");
                                       return f / "profile.db";
                                   },
                                   "newer version"},
                      UnusablePath{"NoPath", [](const storetest::TempFolder&) { return std::filesystem::path(); },
                                   "no profile path"}),
    [](const ::testing::TestParamInfo<UnusablePath>& info) { return std::string(info.param.name); });

}  // namespace
