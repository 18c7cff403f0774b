/*
 * Checks how Assets finds its root folder, turns a path without extension into a file, and words
 * its errors. Each test works in a temporary folder of its own, fills it with Write and reads
 * error messages through ErrorOf. The root, the fallback and the environment variable are shared
 * by the whole process, so the fixture sets them up before each test and clears or restores them
 * after it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>

#include "platform/assets/Assets.h"
#include "platform/assets/ContentError.h"

namespace {

using engine::Assets;
using engine::ContentError;

// An assets folder of its own, made the root for the test; the environment variable and the
// root setting are put back afterwards.
class AssetsTest : public ::testing::Test {
protected:
    AssetsTest() {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, and the counter does so
        // for tests within one program: process 4242 starts with glyphcast-assets-4242-0.
        _base = std::filesystem::temp_directory_path() /
                ("glyphcast-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids come round again, so a folder left by an earlier run could bear the same
        // name.
        std::filesystem::remove_all(_base);
        // The folder must be called "assets", since FindBeside looks for that name. Other folders
        // a test needs go beside it in _base.
        _root = _base / "assets";
        std::filesystem::create_directories(_root);
        // Copied into a string before the variable is unset, as the pointer from getenv may not
        // outlive that.
        if (const char* env = std::getenv("GLYPHCAST_ASSETS")) _savedEnv = env;
        ::unsetenv("GLYPHCAST_ASSETS");
        Assets::SetRoot(_root);
    }
    ~AssetsTest() override {
        Assets::SetRoot({});
        Assets::SetFallbackRoot({});
        // Only a value that existed before is put back. A test that sets the variable itself has
        // to unset it before it ends.
        if (_savedEnv) ::setenv("GLYPHCAST_ASSETS", _savedEnv->c_str(), 1);
        std::error_code ec;
        // With an error code a failed removal is ignored; an exception leaving a destructor would
        // end the program.
        std::filesystem::remove_all(_base, ec);
    }
    // Makes the missing parent folders and writes in binary mode, so the bytes land exactly as
    // given. The stream is a temporary and closes with the statement, so the file is complete when
    // a loader opens it.
    void Write(const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories((_root / relative).parent_path());
        std::ofstream(_root / relative, std::ios::binary) << bytes;
    }
    // The ContentError message of `load`, or "" when nothing was raised.
    static std::string ErrorOf(const std::function<void()>& load) {
        // Catches ContentError alone. An exception of another type passes through and fails the
        // test.
        try {
            load();
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path _base, _root;
    std::optional<std::string> _savedEnv;
};

TEST_F(AssetsTest, LoadsDataAndTextByPath) {
    Write("Dataset/LocationsData.json", R"({"locations": [{"name": "Crypt"}]})");
    // The text starts with the three bytes of a UTF-8 byte order mark. LoadText drops them but
    // keeps the inner space and the final newline.
    Write("Texts/names.txt", "\xEF\xBB\xBFMag,Zor, Ann_\n");
    EXPECT_EQ(Assets::LoadData("Dataset/LocationsData").Array("locations").At(0).String("name"), "Crypt");
    EXPECT_EQ(Assets::LoadJson("Dataset/LocationsData")["locations"].size(), 1u);
    EXPECT_EQ(Assets::LoadText("Texts/names"), "Mag,Zor, Ann_\n");
    EXPECT_TRUE(Assets::HasData("Dataset/LocationsData"));
    EXPECT_FALSE(Assets::HasData("Dataset/FlagsImagesData"));
    EXPECT_TRUE(Assets::HasText("Texts/names"));
    EXPECT_EQ(Assets::DataFile("Dataset/LocationsData"), _root / "Dataset/LocationsData.json");
}

TEST_F(AssetsTest, FileFaultsNameTheFile) {
    Write("Dataset/SpellPatternsData.json", "{\n  \"spells\": [\n    {\"points\": [1, 2,]}\n  ]\n}\n");
    // Writing a file inside it makes Folder.json a folder, so the loader meets a folder where it
    // expects a data file.
    Write("Dataset/Folder.json/inner.txt", "");
    const std::string spells = (_root / "Dataset/SpellPatternsData.json").string();
    struct Case {
        std::function<void()> load;
        std::string expected;
    } cases[] = {
        {[] { Assets::LoadData("Dataset/Missing"); },
         (_root / "Dataset/Missing.json").string() + ": data file not found"},
        {[] { Assets::LoadText("Texts/add"); }, (_root / "Texts/add.txt").string() + ": text file not found"},
        {[] { Assets::LoadData("Dataset/SpellPatternsData"); }, spells + ": malformed JSON at line 3, column 22"},
        {[] { Assets::LoadJson("Dataset/SpellPatternsData"); }, spells + ": malformed JSON at line 3"},
        {[] { Assets::LoadData("Dataset/Folder"); }, "Folder.json: is a folder"},
        {[] { Assets::LoadData("../secrets"); }, "asset path \"../secrets\" must be a relative path"},
        {[] { Assets::LoadData("/etc/passwd"); }, "asset path \"/etc/passwd\" must be a relative path"},
        {[] { Assets::LoadText(""); }, "asset path \"\" must be a relative path"},
    };
    // The expected text may be any part of the message. When nothing is raised ErrorOf returns an
    // empty string, in which no expected text is found, so that fails as well.
    for (const Case& c : cases) EXPECT_NE(ErrorOf(c.load).find(c.expected), std::string::npos) << ErrorOf(c.load);
}

TEST_F(AssetsTest, TheSetRootComesFirstThenTheEnvironmentThenTheFallback) {
    const auto other = _base / "other";
    std::filesystem::create_directories(other);
    ::setenv("GLYPHCAST_ASSETS", other.c_str(), 1);
    EXPECT_EQ(Assets::Root(), _root);
    Assets::SetRoot({});
    EXPECT_EQ(Assets::Root(), other);

    // A set root that is missing raises an error, although the environment variable still names a
    // folder that exists.
    Assets::SetRoot(_base / "nowhere");
    EXPECT_NE(ErrorOf([] { Assets::Root(); }).find((_base / "nowhere").string() + " does not exist"),
              std::string::npos);
    Assets::SetRoot({});
    ::setenv("GLYPHCAST_ASSETS", (_base / "gone").c_str(), 1);
    EXPECT_NE(ErrorOf([] { Assets::Root(); }).find("(from GLYPHCAST_ASSETS) does not exist"), std::string::npos);
    ::unsetenv("GLYPHCAST_ASSETS");
    // The fallback counts only now, with the set root cleared and the variable unset.
    Assets::SetFallbackRoot(other);
    // Beside the test executable there may be an assets folder of the build; otherwise the
    // fallback is used.
    const auto found = Assets::Root();
    EXPECT_TRUE(found == other || found.filename() == "assets") << found;
}

TEST_F(AssetsTest, FindsTheAssetsFolderBesideTheExecutableOrUpToThreeFoldersAbove) {
    const auto exe = _base / "a" / "b" / "c" / "game";
    std::filesystem::create_directories(exe.parent_path());
    EXPECT_EQ(Assets::FindBeside(exe), _root);  // _base/assets, three folders above c
    // From d the three folders above are c, b and a, so _base/assets is one step too far.
    EXPECT_FALSE(Assets::FindBeside(_base / "a" / "b" / "c" / "d" / "game"));
    // With two folders in reach, the nearest one wins.
    std::filesystem::create_directories(_base / "a" / "b" / "c" / "assets");
    EXPECT_EQ(Assets::FindBeside(exe), _base / "a" / "b" / "c" / "assets");
}

}  // namespace
