/*
 * Pins down how AppOptions turns a command line into settings and when it refuses one. The parsing
 * tests go through one helper that returns either the options or nothing plus a message, and they
 * cover defaults, spellings, repeats and a table of bad input. The last two tests look at the
 * usage text and at the separate path check, which works on options filled in by hand and touches
 * the real file system.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/AppOptions.h"

namespace {
using app::AppOptions;

// Lets tests that expect success leave out the message. When a string is given it is overwritten
// on success too.
std::optional<AppOptions> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string e;
    auto o = AppOptions::Parse(args, e);
    if (error) *error = e;
    return o;
}

// Profile, seed and safe area stay unset rather than taking a default value, so the app can tell
// that they were not given.
TEST(AppOptions, NoArgumentsGiveTheDefaults) {
    const auto o = Parse({});
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->profilePath);
    EXPECT_FALSE(o->seed);
    EXPECT_EQ(o->windowWidth, 540);
    EXPECT_EQ(o->windowHeight, 960);
    EXPECT_TRUE(o->screenshotDir.empty());
    EXPECT_TRUE(o->assetsDir.empty());
    EXPECT_FALSE(o->showHelp);
    EXPECT_FALSE(o->safeArea);
    EXPECT_FALSE(o->verbose);
}

// Values may follow as the next argument or after an equals sign, and the window size accepts a
// small or capital x. The four safe area numbers run clockwise from the top: 47 top, 0 right, 34
// bottom, 2 left.
TEST(AppOptions, EveryOptionInBothSpellings) {
    const auto a = Parse({"--profile", "p.db", "--seed", "42", "--windowed", "720x1280", "--screenshot-dir", "shots",
                          "--assets", "art", "--safe-area", "47,0,34,2", "--verbose", "--help"});
    const auto b = Parse({"--profile=p.db", "--seed=42", "--windowed=720X1280", "--screenshot-dir=shots",
                          "--assets=art", "--safe-area=47,0,34,2", "--verbose", "-h"});
    // One set of expectations for both results, so the two spellings cannot drift apart. The
    // ASSERT lines leave the test before an empty optional would be read.
    for (const auto& o : {a, b}) {
        ASSERT_TRUE(o);
        EXPECT_EQ(*o->profilePath, "p.db");
        EXPECT_EQ(*o->seed, 42u);
        EXPECT_EQ(o->windowWidth, 720);
        EXPECT_EQ(o->windowHeight, 1280);
        EXPECT_EQ(o->screenshotDir, "shots");
        EXPECT_EQ(o->assetsDir, "art");
        ASSERT_TRUE(o->safeArea);
        EXPECT_EQ(o->safeArea->top, 47.f);
        EXPECT_EQ(o->safeArea->right, 0.f);
        EXPECT_EQ(o->safeArea->bottom, 34.f);
        EXPECT_EQ(o->safeArea->left, 2.f);
        EXPECT_TRUE(o->showHelp);
        EXPECT_TRUE(o->verbose);
    }
}

// The second value is 2^64 - 1, the largest a 64-bit seed can hold, so this also shows that big
// seeds arrive without loss.
TEST(AppOptions, ALaterRepeatWins) {
    const auto o = Parse({"--seed", "1", "--seed", "18446744073709551615"});
    ASSERT_TRUE(o);
    EXPECT_EQ(*o->seed, 18446744073709551615ull);
}

// Only a characteristic part of each message is compared, so the wording around it may change
// freely.
TEST(AppOptions, BadCommandLinesGiveOneMessageNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;  // a part of the message
    };
    // Several rows sit just past a limit. The seed ending in 616 is one more than 64 bits can
    // hold. Insets of 500 and 400 leave 60 of 960 pixels in height, and 300 and 200 leave 40 of
    // the default 540 in width, both under the required 90.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"-x"}, "unknown option '-x'"},
        {{"level2"}, "unexpected argument 'level2'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--profile"}, "--profile needs a value"},
        {{"--seed="}, "--seed needs a non-empty value"},
        {{"--seed", "-3"}, "'-3' is not a whole number"},
        {{"--seed", "12abc"}, "'12abc' is not a whole number"},
        {{"--seed", "18446744073709551616"}, "is not a whole number"},
        {{"--windowed", "540"}, "expected WIDTHxHEIGHT"},
        {{"--windowed", "540x"}, "expected WIDTHxHEIGHT"},
        {{"--windowed", "x960"}, "expected WIDTHxHEIGHT"},
        {{"--windowed", "-540x960"}, "expected WIDTHxHEIGHT"},
        {{"--windowed", "10x960"}, "between 90 and 8192"},
        {{"--windowed", "540x99999"}, "between 90 and 8192"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--verbose=1"}, "--verbose takes no value"},
        {{"--safe-area", "47,0,34"}, "expected TOP,RIGHT,BOTTOM,LEFT"},
        {{"--safe-area", "47,0,34,0,0"}, "expected TOP,RIGHT,BOTTOM,LEFT"},
        {{"--safe-area", "47;0;34;0"}, "expected TOP,RIGHT,BOTTOM,LEFT"},
        {{"--safe-area", "47,,34,0"}, "whole number of pixels"},
        {{"--safe-area", "47,-1,34,0"}, "whole number of pixels"},
        {{"--safe-area", "4.5,0,34,0"}, "whole number of pixels"},
        {{"--safe-area", "500,0,400,0", "--windowed", "540x960"}, "leave less than 90 pixels of the 540x960 window"},
        {{"--safe-area", "0,300,0,200"}, "leave less than 90 pixels"},
    };
    // The first argument or the message is printed on failure, because the rows have no names of
    // their own. The last check keeps every message on a single line.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.args.front();
        EXPECT_NE(error.find(c.expected), std::string::npos) << "message: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

// The list is kept by hand: a new option is only covered once it is added here. The short -h is
// not looked for.
TEST(AppOptions, UsageNamesEveryOption) {
    const std::string usage = AppOptions::Usage("glyphcast");
    for (const char* o :
         {"--profile", "--seed", "--windowed", "--screenshot-dir", "--assets", "--safe-area", "--verbose", "--help"})
        EXPECT_NE(usage.find(o), std::string::npos) << o;
}

// CheckPaths returns a message for a bad path and nothing when all is well. A missing screenshot
// folder or profile file is accepted, while a missing assets folder is not.
TEST(AppOptions, PathsAreChecked) {
    const auto folder = std::filesystem::temp_directory_path() / "glyphcast-options-test";
    // Does not mind an existing folder, which a run stopped by a failed ASSERT leaves behind
    // because it never reaches the clean-up at the end.
    std::filesystem::create_directories(folder);
    const auto file = folder / "a-file";
    std::ofstream(file) << "x";

    AppOptions ok;
    ok.assetsDir = folder;
    ok.screenshotDir = folder / "not-yet";
    ok.profilePath = folder / "profile.db";
    EXPECT_FALSE(ok.CheckPaths());

    // Each of the bad cases sets a single path and leaves the others at their defaults, so the
    // option named in the message can only come from that path.
    AppOptions noAssets;
    noAssets.assetsDir = folder / "missing";
    ASSERT_TRUE(noAssets.CheckPaths());
    EXPECT_NE(noAssets.CheckPaths()->find("--assets"), std::string::npos);

    // An ordinary file stands where the screenshot folder should be, so the path exists but has
    // the wrong kind.
    AppOptions shotsOnAFile;
    shotsOnAFile.screenshotDir = file;
    ASSERT_TRUE(shotsOnAFile.CheckPaths());
    EXPECT_NE(shotsOnAFile.CheckPaths()->find("--screenshot-dir"), std::string::npos);

    // The reverse mix-up: a folder given where the profile file is expected.
    AppOptions profileIsAFolder;
    profileIsAFolder.profilePath = folder;
    ASSERT_TRUE(profileIsAFolder.CheckPaths());
    EXPECT_NE(profileIsAFolder.CheckPaths()->find("--profile"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
