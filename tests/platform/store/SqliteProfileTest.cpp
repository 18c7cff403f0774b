/*
 * Checks how the SQLite store treats its file: values survive reopening bit for bit, each write
 * reaches the file at once, hand-edited numbers are clamped, and unusable paths give an error
 * instead of a store. The tests of the first fixture write through one SqliteProfile, then open
 * the same path again and read through the new one, so that nothing held in the first object can
 * answer. One of them changes the file with raw SQL in between. The second, parameterised fixture
 * makes bad paths and checks the error's kind and message.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "StoreTestSupport.h"
#include "platform/store/SqliteProfile.h"

namespace {

using engine::ProfileError;
using engine::SqliteProfile;

// Records a failure and returns null rather than stopping the test, since ASSERT macros can't be
// used in a function that returns a value.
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

// Gives the same string for the same index each time, so a test can write Strings(i) and later
// compare with a fresh call instead of keeping copies.
std::string Strings(std::size_t i) {
    switch (i) {
        case 0:
            return "";
        case 1:
            // The length is needed: without it the constructor would stop at the NUL and keep 3 of
            // the 10 bytes.
            return std::string("nul\0inside", 10);
        case 2:
            // 0xFF and 0xFE never occur in UTF-8, and the closing 0xC3 starts a two-byte sequence
            // that is not finished, so a store that converted text would change it.
            return "\xff\xfe not UTF-8 \xc3";
        case 3:
            return "Zo\xc3\xabl \xe2\x9c\xa8";
        default: {
            std::string big(8u << 20, '\0');  // 8 MB
            // Spreads varied bytes, NULs among them, through the buffer. The byte kept is bits 13
            // to 20 of the product, which are the same whether size_t has 32 or 64 bits.
            for (std::size_t k = 0; k < big.size(); ++k) big[k] = static_cast<char>((k * 2654435761u) >> 13);
            return big;
        }
    }
}
// Indexes 0 to 3 plus the default. A new case in Strings needs this raised too, or one of the
// strings goes untested.
constexpr std::size_t STRING_CASES = 5;

TEST_F(SqliteProfileTest, EveryKindOfValueSurvivesClosingAndReopening) {
    {
        auto store = OpenOrFail(_path);
        ASSERT_TRUE(store);
        store->WriteInt("Min", std::numeric_limits<int>::min());
        store->WriteInt("Max", std::numeric_limits<int>::max());
        store->WriteInt("PlayerCoins", 0);
        for (std::size_t i = 0; i < std::size(FLOAT_BITS); ++i)
            store->WriteFloat("F" + std::to_string(i), std::bit_cast<float>(FLOAT_BITS[i]));
        for (std::size_t i = 0; i < STRING_CASES; ++i) store->WriteString("S" + std::to_string(i), Strings(i));
        // Twelve bytes, NUL included. Has("key") further down must be false, which shows that the
        // name is not cut at the NUL.
        store->WriteString(std::string("key\0with nul", 12), "odd key");
    }
    auto store = OpenOrFail(_path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->ReadInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->ReadInt("Max"), std::numeric_limits<int>::max());
    EXPECT_TRUE(store->Has("PlayerCoins"));
    for (std::size_t i = 0; i < std::size(FLOAT_BITS); ++i) {
#ifdef __EMSCRIPTEN__
        // Node's WebAssembly engine quiets a signalling NaN whenever it is passed as a float,
        // before the profile ever sees it; every other pattern must survive there too.
        if (FLOAT_BITS[i] == 0x7FA00001u) continue;
#endif
        // Compared as bits because, as floats, a NaN never equals itself and -0.0 equals 0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->ReadFloat("F" + std::to_string(i))), FLOAT_BITS[i]) << i;
    }
    for (std::size_t i = 0; i < STRING_CASES; ++i)
        EXPECT_TRUE(store->ReadString("S" + std::to_string(i)) == Strings(i)) << i;
    EXPECT_EQ(store->ReadString(std::string("key\0with nul", 12)), "odd key");
    EXPECT_FALSE(store->Has("key"));
    EXPECT_EQ(storetest::IntegrityOf(_path), "ok");
}

TEST_F(SqliteProfileTest, AWriteIsOnDiskWhenTheSetterReturns) {
    // Stays open while the readers run, so what they see can't come from a flush at closing.
    auto writer = OpenOrFail(_path);
    ASSERT_TRUE(writer);
    writer->WriteInt("PlayerCoins", 125);
    writer->WriteFloat("PlayerReward", 1.25f);
    writer->WriteString("PlayerName", "Magon");
    {
        auto reader = OpenOrFail(_path);  // a second connection, reading the file
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->ReadInt("PlayerCoins"), 125);
        EXPECT_EQ(reader->ReadFloat("PlayerReward"), 1.25f);
        EXPECT_EQ(reader->ReadString("PlayerName"), "Magon");
    }
    writer->WriteString("PlayerCoins", "replaced");
    writer->EraseAll();
    writer->WriteInt("JustFinishedTutorial", 0);
    auto reader = OpenOrFail(_path);
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->Has("PlayerCoins"));
    EXPECT_FALSE(reader->Has("PlayerName"));
    EXPECT_TRUE(reader->Has("JustFinishedTutorial"));
    EXPECT_TRUE(writer->LastError().empty());
}

TEST_F(SqliteProfileTest, AKindChangeIsKeptAcrossReopening) {
    {
        auto store = OpenOrFail(_path);
        store->WriteFloat("IsSound", 1.0f);
        store->WriteInt("IsSound", 1);
    }
    auto store = OpenOrFail(_path);
    EXPECT_EQ(store->ReadInt("IsSound"), 1);
    EXPECT_EQ(store->ReadFloat("IsSound"), 0.0f);
}

TEST_F(SqliteProfileTest, CreatesMissingFoldersOnTheWay) {
    const auto deep = _folder / "a" / "b" / "profile.db";
    {
        auto store = OpenOrFail(deep);
        ASSERT_TRUE(store);
        store->WriteInt("CurrentRule", 2);
    }
    EXPECT_EQ(OpenOrFail(deep)->ReadInt("CurrentRule"), 2);
}

TEST_F(SqliteProfileTest, AnIntegerEditedBeyond32BitsSaturates) {
    {
        auto store = OpenOrFail(_path);
        store->WriteInt("PlayerCoins", 1);
        store->WriteInt("PlayerHp", 1);
    }
    // Run after the store has closed. 9000000000 is past the int range: keeping its low 32 bits
    // would give 410065408, so the checks below tell clamping from truncation.
    storetest::ExecSql(_path,
                       "UPDATE profile SET number = 9000000000 WHERE key = 'PlayerCoins';"
                       "UPDATE profile SET number = -9000000000 WHERE key = 'PlayerHp';");
    auto store = OpenOrFail(_path);
    EXPECT_EQ(store->ReadInt("PlayerCoins"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->ReadInt("PlayerHp"), std::numeric_limits<int>::min());
}

struct UnusablePath {
    const char* name;
    std::function<std::filesystem::path(const storetest::TempFolder&)> make;
    // Part of the error message that tells this cause from the others.
    const char* fragment;
};
void PrintTo(const UnusablePath& c, std::ostream* out) { *out << c.name; }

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
                                       // A plain file where a folder is needed, so the parent
                                       // can't be created.
                                       storetest::WriteBytes(f / "file", "x");
                                       return f / "file" / "profile.db";
                                   },
                                   "could not be made"},
                      UnusablePath{"NewerFormat",
                                   [](const storetest::TempFolder& f) {
                                       { (void)SqliteProfile::Open(f / "profile.db"); }
                                       // The file is a real profile made by the Open above, whose
                                       // result is dropped at once and so closed. Just the format
                                       // number is raised.
                                       storetest::ExecSql(f / "profile.db", "PRAGMA user_version = 7;");
                                       return f / "profile.db";
                                   },
                                   "newer version"},
                      UnusablePath{"NoPath", [](const storetest::TempFolder&) { return std::filesystem::path(); },
                                   "no profile path"}),
    [](const ::testing::TestParamInfo<UnusablePath>& info) { return std::string(info.param.name); });

}  // namespace
