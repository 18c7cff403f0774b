/*
 * Checks how opponent names are made, from two comma-separated lists to the finished lines on a
 * label. OpponentNames holds the lists as shared state: UseTexts sets them directly and
 * ResetForTests clears them, so the fixtures reset to keep tests apart. NameGenerator draws names
 * from OpponentNames::Source(), joining a start with an ending. The file tests write their own
 * lists under a temporary asset root and check that LoadStrict refuses bad ones with an error that
 * names the file and entry.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/GameTest.h"
#include "menus/NameGenDemo.h"
#include "menus/OpponentNames.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentError.h"
#include "platform/names/NameGenerator.h"

namespace {

using Entries = std::vector<std::string>;

class OpponentNamesTest : public ::testing::Test {
protected:
    void SetUp() override { OpponentNames::ResetForTests(); }
    void TearDown() override { OpponentNames::ResetForTests(); }

    // Collects the distinct names from count draws. The seed is fixed, so a given pair of lists
    // gives the same set on each run, and 200 draws are ample to meet all four names of a
    // two-by-two list.
    static std::set<std::string> Names(int count) {
        engine::NameGenerator generator(OpponentNames::Source(), 42);
        std::set<std::string> names;
        for (int i = 0; i < count; ++i) names.insert(generator.NextName());
        return names;
    }
};

TEST_F(OpponentNamesTest, EntriesAreSplitAtEveryCommaAndKeptAsTheyStand) {
    EXPECT_EQ(OpponentNames::SplitEntries("Mag,Zor"), (Entries{"Mag", "Zor"}));
    EXPECT_EQ(OpponentNames::SplitEntries(" Mag, Zor\n"), (Entries{" Mag", " Zor\n"}));
    // Each comma ends an entry, so three commas give four entries, and the empty ones in the
    // middle and at the end are kept. Splitting does not trim or reject anything; LoadStrict does
    // the refusing.
    EXPECT_EQ(OpponentNames::SplitEntries("a,,b,"), (Entries{"a", "", "b", ""}));
    EXPECT_EQ(OpponentNames::SplitEntries("alone"), (Entries{"alone"}));
}

TEST_F(OpponentNamesTest, ANameIsOneStartFollowedByOneEnding) {
    OpponentNames::UseTexts("Mag,Zor", "ix,on");
    EXPECT_EQ(Names(200), (std::set<std::string>{"Magix", "Magon", "Zorix", "Zoron"}));
}

TEST_F(OpponentNamesTest, UnderscoresShowAsSpacesAndLongNamesAreCut) {
    OpponentNames::UseTexts("Ann_", "Lee");
    EXPECT_EQ(Names(5), (std::set<std::string>{"Ann Lee"}));
    OpponentNames::UseTexts("Maximilianus", "Thunderbolt");  // 23 characters
    // 12 + 11 = 23 characters are cut to 20, which keeps the whole start and the first eight
    // letters of the ending.
    EXPECT_EQ(Names(5), (std::set<std::string>{"MaximilianusThunderb"}));
}

TEST_F(OpponentNamesTest, TheSourceHasTwoSetsAndOneRule) {
    OpponentNames::UseTexts("Mag,Zor", "ix");
    EXPECT_EQ(OpponentNames::GetSyllableSet("start"), (Entries{"Mag", "Zor"}));
    EXPECT_EQ(OpponentNames::GetSyllableSet("end"), (Entries{"ix"}));
    // An unknown set name gives an empty optional instead of an error.
    EXPECT_FALSE(OpponentNames::GetSyllableSet("middle").has_value());
    EXPECT_EQ(OpponentNames::GetRules(), (Entries{"%100start%100end"}));
}

TEST_F(OpponentNamesTest, TheAuthoredListsGiveBelievablePlayerNames) {
    EXPECT_NO_THROW(OpponentNames::LoadStrict());
    const auto start = OpponentNames::GetSyllableSet("start");
    const auto end = OpponentNames::GetSyllableSet("end");
    ASSERT_TRUE(start && end);
    EXPECT_GE(start->size(), 40u);
    EXPECT_GE(end->size(), 40u);
    // A set drops duplicates, so equal sizes mean that no entry is listed twice.
    EXPECT_EQ(std::set<std::string>(start->begin(), start->end()).size(), start->size());
    EXPECT_EQ(std::set<std::string>(end->begin(), end->end()).size(), end->size());
    for (const std::string& name : Names(300)) {
        EXPECT_LE(name.size(), 20u);
        EXPECT_EQ(name.find('\n'), std::string::npos);
        EXPECT_NE(name.front(), ' ');
    }
}

class NameFilesTest : public OpponentNamesTest {
protected:
    void SetUp() override {
        OpponentNamesTest::SetUp();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        _root = std::filesystem::temp_directory_path() / ("glyphcast-names-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "Texts");
        engine::Assets::SetRoot(_root);
    }
    // Undoes the set-up in reverse: the asset root is put back before its folder is deleted, and
    // the names are reset last so that lists read from here do not reach the next test.
    void TearDown() override {
        engine::Assets::SetRoot({});
        std::filesystem::remove_all(_root);
        OpponentNamesTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it.
    void Write(const char* file, const std::string& text) { std::ofstream(_root / "Texts" / file) << text; }

    std::filesystem::path _root;
};

struct BadNames {
    const char* names;
    const char* add;
    const char* messageHas;
};

void PrintTo(const BadNames& c, std::ostream* os) { *os << c.messageHas; }

class BadNameFilesTest : public NameFilesTest, public ::testing::WithParamInterface<BadNames> {};

TEST_P(BadNameFilesTest, TheStrictCheckNamesTheFile) {
    Write("names.txt", GetParam().names);
    Write("add.txt", GetParam().add);
    try {
        OpponentNames::LoadStrict();
        // Reached only if nothing was thrown. An exception of another type passes the handler and
        // GoogleTest reports it as a failure.
        FAIL();
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().messageHas), std::string::npos) << e.what();
    }
}

// Entries are counted from 1 in the messages. "Mag,,Zor" fails at its empty second entry,
// "ix,on\n" at the line break kept in its second, and an empty file counts as one empty entry.
INSTANTIATE_TEST_SUITE_P(Files, BadNameFilesTest,
                         ::testing::Values(BadNames{"Mag,,Zor", "ix", "names.txt: entry 2 is empty"},
                                           BadNames{"Mag,Zor", "ix,on\n", "add.txt: entry 2"},
                                           BadNames{"Mag, Zor", "ix", "names.txt: entry 2"},
                                           BadNames{"", "ix", "names.txt: entry 1 is empty"}));

TEST_F(NameFilesTest, AMissingListIsAnErrorNamingIt) {
    Write("names.txt", "Mag");
    EXPECT_THROW(OpponentNames::LoadStrict(), engine::ContentError);
    try {
        // Asking for the rules needs both lists as well, so the absent add.txt is reported here
        // too and not only by LoadStrict.
        OpponentNames::GetRules();
        FAIL();
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("add.txt"), std::string::npos) << e.what();
    }
}

class NameGenDemoTest : public testing_support::GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        OpponentNames::UseTexts("Mag,Zor", "ix,on");
    }
    void TearDown() override {
        OpponentNames::ResetForTests();
        GameFrameTest::TearDown();
    }
};

TEST_F(NameGenDemoTest, ShowsTenNamesOneALine) {
    engine::SceneObject& demo = Make("Demo");
    auto& label = demo.AddComponent<engine::TextLabel>();
    demo.AddComponent<NameGenDemo>();
    Frames(1);
    // The label starts with a line break, which is skipped below. The last name has none after it,
    // so it is added once the loop has ended.
    ASSERT_EQ(label.text.front(), '\n');
    std::vector<std::string> lines;
    std::string line;
    for (char c : label.text.substr(1)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    ASSERT_EQ(lines.size(), 10u);
    const std::set<std::string> possible{"Magix", "Magon", "Zorix", "Zoron"};
    for (const std::string& name : lines) EXPECT_TRUE(possible.count(name)) << name;
}

}  // namespace
