// The runner started on a damaged or incomplete copy of the game's assets: it must stop before
// any scene starts, with a non-zero exit and one line naming the file and what is wrong in it.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "ReliabilitySupport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parsing throws on malformed text, so Edit can't be used on a file that has already been cut
// short or overwritten.
json ReadJson(const fs::path& file) { return json::parse(storetest::ReadBytes(file)); }
void WriteJson(const fs::path& file, const json& j) { storetest::WriteBytes(file, j.dump()); }

// Changes one data file of the copied assets in place.
void Edit(const fs::path& assets, const std::string& name, const std::function<void(json&)>& change) {
    // `name` is the bare file name, without folder or extension. The whole document is read,
    // changed in memory and written back, so the result is still well-formed JSON and the fault
    // lies in its content alone.
    const fs::path file = assets / "Dataset" / (name + ".json");
    json j = ReadJson(file);
    change(j);
    WriteJson(file, j);
}

// Sets one field of one spell (level 1 or 2, by index) in the copied catalogue.
void Spell(const fs::path& assets, int level, int index, const std::string& field, const json& value) {
    Edit(assets, "SpellPatternsData", [&](json& j) {
        // Non-const indexing creates what it doesn't find: an index past the end grows the array
        // with nulls, and a misspelled field is added as a new one. Index and field must therefore
        // exist in the shipped catalogue, or the row tests a different fault from the one it
        // names.
        j["SpellPatternsLevel" + std::to_string(level)][static_cast<std::size_t>(index)][field] = value;
    });
}

// Grows a file to `bytes` without writing them (a sparse file): the size alone must refuse it.
void Pad(const fs::path& file, std::uintmax_t bytes) { fs::resize_file(file, bytes); }

// One way of breaking a copy of the assets, with the evidence expected in the error. `make`
// receives the root of the copy and runs before the runner starts.
struct Fault {
    const char* name;
    std::function<void(const fs::path& assets)> make;
    // Every one of these must appear in the error line.
    std::vector<std::string> mentions;
};

// Each row damages an otherwise good copy. Array positions in the expected text count from 0, as
// in SpellPatternsLevel1[2] for the third spell, but name-list entries count from 1: in "ix,,ula"
// the empty one is entry 2. The points at -3e38 and 3e38 each fit in a float, but their distance
// of 6e38 doesn't. The size limit is 1 << 20 = 1048576 bytes, so the smallest refused file has
// 1048577.
const Fault FAULTS[] = {
    {"a missing spell catalogue", [](auto& a) { fs::remove(a / "Dataset" / "SpellPatternsData.json"); },
     {"SpellPatternsData.json", "not found"}},
    {"a missing name list", [](auto& a) { fs::remove(a / "Texts" / "add.txt"); }, {"add.txt", "not found"}},
    {"a spell without points",
     [](auto& a) { Edit(a, "SpellPatternsData", [](json& j) { j["SpellPatternsLevel1"][2]["PatternPoints"] = json::array(); }); },
     {"SpellPatternsData.json", "SpellPatternsLevel1[2].PatternPoints", "at least 2 points"}},
    {"a spell with one point",
     [](auto& a) {
         Edit(a, "SpellPatternsData", [](json& j) { j["SpellPatternsLevel2"][0]["PatternPoints"] = {{0.5, 0.5}}; });
     },
     {"SpellPatternsData.json", "SpellPatternsLevel2[0].PatternPoints"}},
    {"a point that is not a pair",
     [](auto& a) {
         // Index 1 is the second point; the first stays valid, so the message has to single out
         // the bad one.
         Edit(a, "SpellPatternsData", [](json& j) { j["SpellPatternsLevel1"][0]["PatternPoints"][1] = {1, 2, 3}; });
     },
     {"SpellPatternsData.json", "SpellPatternsLevel1[0].PatternPoints[1]"}},
    {"a spell damage of the wrong kind",
     [](auto& a) { Edit(a, "SpellPatternsData", [](json& j) { j["SpellPatternsLevel1"][1]["SpellDamage"] = "ten"; }); },
     {"SpellPatternsData.json", "SpellDamage"}},
    {"a spell breaking the timing rule",
     [](auto& a) {
         Edit(a, "SpellPatternsData",
              [](json& j) { j["SpellPatternsLevel1"][0]["DelayBeforeProjectileLaunch"] = 30.0; });
     },
     {"SpellPatternsData.json", "DelayBeforeProjectileLaunch"}},
    {"an empty spell level",
     [](auto& a) { Edit(a, "SpellPatternsData", [](json& j) { j["SpellPatternsLevel1"] = json::array(); }); },
     {"SpellPatternsData.json", "SpellPatternsLevel1"}},
    {"an empty name list", [](auto& a) { storetest::WriteBytes(a / "Texts" / "names.txt", ""); }, {"names.txt", "empty"}},
    {"a name list with an empty entry",
     [](auto& a) { storetest::WriteBytes(a / "Texts" / "add.txt", "ix,,ula"); }, {"add.txt", "entry 2"}},
    {"malformed JSON",
     [](auto& a) {
         const fs::path file = a / "Dataset" / "LocationsData.json";
         const std::string text = storetest::ReadBytes(file);
         // Half of the text leaves the outer brace unclosed, and the parser runs into the end of
         // the file.
         storetest::WriteBytes(file, text.substr(0, text.size() / 2));
     },
     {"LocationsData.json", "malformed JSON"}},
    {"a number beyond any range",
     [](auto& a) {
         const fs::path file = a / "Dataset" / "SpellPatternsData.json";
         std::string text = storetest::ReadBytes(file);
         // 1e400 is beyond a double, whose top is about 1.8e308. It has to be put in as text,
         // because a json value can't hold it and dump would write an infinity as null.
         const std::string damage = "\"SpellDamage\": 1e400,\n";
         // The extra key goes in front of the first existing one and carries its own comma, so the
         // number is the sole fault in the text. If the key were not found, insert would throw and
         // the test would fail here.
         text.insert(text.find("\"SpellDamage\""), damage);
         storetest::WriteBytes(file, text);
     },
     {"SpellPatternsData.json", "malformed JSON"}},
    {"a data file that is not an object",
     [](auto& a) { storetest::WriteBytes(a / "Dataset" / "FlagsImagesData.json", "[1, 2, 3]"); },
     {"FlagsImagesData.json"}},
    {"an arena model that is not registered",
     [](auto& a) { Edit(a, "LocationsData", [](json& j) { j["Locations"][1]["LocationModel"] = "ArenaOfNowhere"; }); },
     {"LocationsData.json", "ArenaOfNowhere"}},
    {"a spell effect that is not registered",
     [](auto& a) {
         Edit(a, "SpellPatternsData", [](json& j) { j["SpellPatternsLevel1"][3]["TrailMagicParticle"] = "FxNoSuchTrail"; });
     },
     {"SpellPatternsData.json", "FxNoSuchTrail"}},
    {"a single arena",
     [](auto& a) {
         Edit(a, "LocationsData", [](json& j) {
             // The copy is taken before the assignment below replaces the array it comes from.
             json first = j["Locations"][0];
             j["Locations"] = json::array({first});
         });
     },
     {"LocationsData.json", "Locations"}},
    {"no player characters",
     [](auto& a) { Edit(a, "CharacterModelsData", [](json& j) { j["Models"] = json::array(); }); },
     {"CharacterModelsData.json", "Models"}},
    {"an icon without a size",
     [](auto& a) { Edit(a, "LocationsData", [](json& j) { j["Locations"][0]["LocationIcon"].erase("Size"); }); },
     {"LocationsData.json", "LocationIcon"}},
    // Well-formed content with which no duel could ever end.
    {"a pattern whose points are all the same",
     [](auto& a) { Spell(a, 1, 0, "PatternPoints", {{0.3, 0.3}, {0.3, 0.3}, {0.3, 0.3}}); },
     {"SpellPatternsData.json", "SpellPatternsLevel1[0].PatternPoints", "no extent"}},
    {"a pattern of coordinates near the float limit",
     [](auto& a) { Spell(a, 2, 0, "PatternPoints", {{-3e38, 0}, {3e38, 1}}); },
     {"SpellPatternsData.json", "SpellPatternsLevel2[0].PatternPoints", "point 0"}},
    {"a pattern of 100,000 points",
     [](auto& a) {
         json points = json::array();
         // The points run (0,0), (1,1), (0,2) and so on. They are valid pairs with a real extent,
         // which leaves their number as the reason for refusal.
         for (int i = 0; i < 100000; ++i) points.push_back({i % 2, i % 7});
         Spell(a, 1, 1, "PatternPoints", points);
     },
     {"SpellPatternsData.json", "SpellPatternsLevel1[1].PatternPoints", "at most 256"}},
    {"a flight time of 3e38 s",
     [](auto& a) { Spell(a, 1, 2, "ProjectileFloatingTime", 3e38); },
     {"SpellPatternsData.json", "SpellPatternsLevel1[2].ProjectileFloatingTime", "at most 10 s"}},
    {"a delay of a minute",
     [](auto& a) { Spell(a, 2, 0, "DelayBeforeStartSpell", 60); },
     {"SpellPatternsData.json", "SpellPatternsLevel2[0].DelayBeforeStartSpell", "at most 10 s"}},
    {"a damage factor of 1e-45",
     [](auto& a) { Spell(a, 1, 0, "SpellDamage", 1e-45); },
     {"SpellPatternsData.json", "SpellPatternsLevel1[0].SpellDamage", "from 0.01 to 100"}},
    {"a damage factor of a million",
     [](auto& a) { Spell(a, 1, 3, "SpellDamage", 1e6); },
     {"SpellPatternsData.json", "SpellPatternsLevel1[3].SpellDamage", "from 0.01 to 100"}},
    // Files beyond the size limit are refused before they are read.
    {"a catalogue of 200 MB",
     [](auto& a) { Pad(a / "Dataset" / "SpellPatternsData.json", 200u << 20); },
     {"SpellPatternsData.json", "larger than the 1048576 bytes"}},
    {"a catalogue one byte over the limit",
     [](auto& a) { Pad(a / "Dataset" / "LocationsData.json", (1u << 20) + 1); },
     {"LocationsData.json", "is 1048577 bytes"}},
    {"a name list one byte over the limit",
     [](auto& a) { Pad(a / "Texts" / "names.txt", (1u << 20) + 1); },
     {"names.txt", "is 1048577 bytes"}},
};

// Shows the row's name in failure messages; GoogleTest would otherwise print the bytes of the
// struct.
void PrintTo(const Fault& c, std::ostream* os) { *os << c.name; }

class DamagedContentTest : public ::testing::TestWithParam<Fault> {};

// Copies the assets into a fresh temporary folder, applies one fault, then starts the runner on
// that copy and judges it by exit code, signal and output. Each row has its own copy, so damage
// can't carry over to the next.
TEST_P(DamagedContentTest, RunnerStopsBeforeAnySceneWithOneLineNamingTheFileAndTheFault) {
    storetest::TempFolder folder;
    const fs::path assets = folder / "assets";
    reltest::CopyAssets(assets);
    // This must follow the copy: the faults edit, cut or remove files that have to be there first.
    GetParam().make(assets);

    const auto run = reltest::RunSim({"--duels", "1", "--assets", assets.string()}, folder / "run");
    EXPECT_EQ(run.exitCode, 1) << run.Describe();
    // Exit code 1 with no signal means the runner chose to stop; a crash would show up as a
    // signal.
    EXPECT_EQ(run.signal, 0) << run.Describe();
    EXPECT_TRUE(run.out.empty()) << "something ran: " << run.Describe();
    const auto lines = run.ErrLines();
    // ASSERT rather than EXPECT, because the checks below read lines[0].
    ASSERT_EQ(lines.size(), 1u) << run.Describe();
    EXPECT_NE(lines[0].find("content is damaged"), std::string::npos) << lines[0];
    for (const std::string& mention : GetParam().mentions)
        EXPECT_NE(lines[0].find(mention), std::string::npos) << "\"" << mention << "\" is not named in: " << lines[0];
}

// GoogleTest accepts just letters, digits and underscores in a parameter name, while the row names
// contain spaces and punctuation, so they go through CaseName.
INSTANTIATE_TEST_SUITE_P(Faults, DamagedContentTest, ::testing::ValuesIn(FAULTS),
                         [](const auto& info) { return reltest::CaseName(info); });

TEST(DamagedContentFolderTest, AMissingAssetsFolderIsNamed) {
    storetest::TempFolder folder;
    // The path is inside a new temporary folder and is not created, so it is sure to be absent.
    const fs::path missing = folder / "no-assets-here";
    const auto run = reltest::RunSim({"--duels", "1", "--assets", missing.string()}, folder / "run");
    EXPECT_EQ(run.exitCode, 1) << run.Describe();
    EXPECT_TRUE(run.out.empty());
    const auto lines = run.ErrLines();
    ASSERT_EQ(lines.size(), 1u) << run.Describe();
    // No single file is at fault here, so the line has to hold the full folder path.
    EXPECT_NE(lines[0].find(missing.string()), std::string::npos) << lines[0];
}

// The undamaged copy plays, so the faults above are what stops the runner.
TEST(DamagedContentFolderTest, AnUndamagedCopyPlays) {
    storetest::TempFolder folder;
    reltest::CopyAssets(folder / "assets");
    const auto run = reltest::RunSim({"--duels", "1", "--assets", (folder / "assets").string()}, folder / "run");
    EXPECT_EQ(run.exitCode, 0) << run.Describe();
    // One duel was asked for, so one duel line shows that the runner got past loading and played
    // it.
    EXPECT_EQ(reltest::DuelLines(run.out), 1) << run.Describe();
}

}  // namespace
