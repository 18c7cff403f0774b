/*
 * Checks how the five menu catalogues are read from JSON, strictly and leniently, and how loaded
 * catalogues are cached. Most tests work in memory: a builder returns a valid document, a fault
 * case may spoil one spot of it, and FromJson either returns the catalogue or throws a
 * ContentError. The last tests go through Load and LoadStrict with asset paths, and clear the
 * cache first because it outlives a single test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "CatalogueFixtures.h"
#include "menus/CharModelsData.h"
#include "menus/CharacterModelsData.h"
#include "menus/ConstructionElementsData.h"
#include "menus/FlagsImagesData.h"
#include "menus/LocationsData.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentError.h"
#include "spells/CatalogueCache.h"

using nlohmann::json;

namespace {

// Only a label for error messages in the in-memory tests; no such file is opened.
const char* FILE_NAME = "Catalogue.json";

// A document built in the call itself, as in Reader(Locations()), lives until the end of the full
// expression, so FromJson has to be called in that same expression.
engine::JsonReader Reader(const json& data) { return engine::JsonReader(data, FILE_NAME); }

// The JSON library turns a braced list of pairs that begin with a string into an object. {128,
// 128} begins with a number and so stays an array.
json Icon(const char* name) { return {{"Name", name}, {"Size", {128, 128}}}; }

// Two arenas are the fewest a strict load accepts, so erasing one is enough to make the document
// faulty.
json Locations() {
    return {{"Locations",
             {{{"Name", "Glade"}, {"LocationModel", "test.Arena"}, {"LocationIcon", Icon("glade")}},
              {{"Name", "Dunes"}, {"LocationModel", "test.Arena"}, {"LocationIcon", Icon("dunes")}}}}};
}
// The same hero appears three times: repeated characters are accepted, unlike repeated flags.
json Characters() {
    json hero = {{"Name", "Hero"}, {"CharacterPrefab", "test.Hero"}, {"CharacterIcon", Icon("hero")}};
    return {{"Models", {hero, hero}}, {"StartModel", hero}};
}
json Rivals() { return {{"CharModels", {"test.Rival", "test.Rival"}}}; }
// The two flags need different names, since a repeated name is itself a fault.
json Flags() { return {{"Flags", {Icon("sun"), Icon("moon")}}, {"NoFlag", Icon("none")}}; }
// Both damage texts name one template, which the loader allows.
json Pieces() {
    return {{"WandSocket", "test.Socket"},
            {"MagicProjectilePrefab", "test.Carrier"},
            {"EnemyDamageTextPrefab", "test.Number"},
            {"PlayerDamageTextPrefab", "test.Number"},
            {"HumanoidAnimator", "test.Humanoid"},
            {"WandModels", {"test.Wand"}}};
}

// Registers the templates and the animator that the documents name, including some that are valid
// templates but unfit for a certain field.
class CatalogueLoadingTest : public ::testing::Test {
protected:
    // GoogleTest calls this once per suite, so again for the fault suite derived from it; Provide
    // then finds its names taken and leaves them alone.
    static void SetUpTestSuite() {
        using catalogue_fixtures::Provide;
        Provide("test.Arena");
        Provide("test.Hero", {"index_01_r"});
        Provide("test.Rival", {"index_01_r", "head"});
        // Has the hand but no head: good enough for a character, refused as a rival.
        Provide("test.Headless", {"index_01_r"});
        Provide("test.Carrier");
        Provide("test.Number");
        Provide("test.Wand");
        engine::TemplateLibrary::Register(
            "test.Socket",
            engine::Template::Build("test.Socket", [](engine::SceneObject& r) { r.CreateChild("WandGlowSocket"); }));
        // Holds the glow socket one level too deep, under "Grip", to show that only a direct child
        // of the root counts.
        engine::TemplateLibrary::Register("test.DeepSocket",
                                          engine::Template::Build("test.DeepSocket", [](engine::SceneObject& r) {
                                              r.CreateChild("Grip").CreateChild("WandGlowSocket");
                                          }));
        catalogue_fixtures::ProvideAnimator("test.Humanoid");
    }
};

TEST_F(CatalogueLoadingTest, GoodFilesLoadWithTheirContent) {
    // The second argument asks for the strict load, which must accept these documents without
    // throwing.
    const LocationsData locations = LocationsData::FromJson(Reader(Locations()), true);
    EXPECT_EQ(locations.GetNumberOfLocations(), 2);
    // Equality with the library's entry shows that the name was resolved to the registered
    // template.
    EXPECT_EQ(locations.GetLocationModel(0), engine::TemplateLibrary::Find("test.Arena"));
    EXPECT_EQ(locations.GetLocationSprite(1), (engine::Sprite{"dunes", {128.f, 128.f}}));
    EXPECT_EQ(locations.GetLocationSprite(1).size, glm::vec2(128.f, 128.f));

    const CharacterModelsData characters = CharacterModelsData::FromJson(Reader(Characters()), true);
    EXPECT_EQ(characters.GetNumberOfCharacters(), 2);
    EXPECT_EQ(characters.GetStartCharacter().CharacterPrefab, engine::TemplateLibrary::Find("test.Hero"));

    EXPECT_EQ(CharModelsData::FromJson(Reader(Rivals()), true).CharModels().size(), 2u);
    const FlagsImagesData flags = FlagsImagesData::FromJson(Reader(Flags()), true);
    EXPECT_EQ(flags.GetNumberOfFlags(), 2);
    EXPECT_EQ(flags.NoFlag().name, "none");

    const ConstructionElementsData pieces = ConstructionElementsData::FromJson(Reader(Pieces()), true);
    EXPECT_EQ(pieces.WandSocket(), engine::TemplateLibrary::Find("test.Socket"));
    EXPECT_EQ(pieces.HumanoidAnimator(), engine::AnimatorLibrary::FindController("test.Humanoid"));
    EXPECT_EQ(pieces.WandModels().size(), 1u);
}

// Ties a fault case to its document and its loader. A new kind needs a branch in both Good and
// LoadStrictly.
enum class Kind { Locations, Characters, Rivals, Flags, Pieces };

// One fault: spoil changes a valid document in place, and each text in messageHas must then occur
// in the error message.
struct FaultCase {
    const char* what;
    Kind kind;
    std::function<void(json&)> spoil;
    std::vector<std::string> messageHas;  // besides the file name
};

// Returns a fresh document on each call, so what one case spoils cannot reach the next.
json Good(Kind kind) {
    switch (kind) {
        case Kind::Locations:
            return Locations();
        case Kind::Characters:
            return Characters();
        case Kind::Rivals:
            return Rivals();
        case Kind::Flags:
            return Flags();
        case Kind::Pieces:
            return Pieces();
    }
    // Reached only for a value outside the enum; it yields a null document.
    return {};
}

// The loaded catalogue is dropped, because the fault cases care only about the exception.
void LoadStrictly(Kind kind, const json& data) {
    switch (kind) {
        case Kind::Locations:
            LocationsData::FromJson(Reader(data), true);
            break;
        case Kind::Characters:
            CharacterModelsData::FromJson(Reader(data), true);
            break;
        case Kind::Rivals:
            CharModelsData::FromJson(Reader(data), true);
            break;
        case Kind::Flags:
            FlagsImagesData::FromJson(Reader(data), true);
            break;
        case Kind::Pieces:
            ConstructionElementsData::FromJson(Reader(data), true);
            break;
    }
}

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

// Inherits the registered templates, so a case fails to load for its own fault and not for an
// unknown name elsewhere in the document.
class CatalogueFaultTest : public CatalogueLoadingTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CatalogueFaultTest, NamesTheFileAndTheField) {
    const FaultCase& c = GetParam();
    json data = Good(c.kind);
    c.spoil(data);
    try {
        LoadStrictly(c.kind, data);
        // Reached when the load did not throw. FAIL records the failure and returns from the test,
        // so the handler below is not involved.
        FAIL() << "no error for " << c.what;
    } catch (const engine::ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(FILE_NAME), std::string::npos) << message;
        // The parts are searched for one by one, so the wording between them is free to change,
        // but the field path and the reason must both be there.
        for (const std::string& part : c.messageHas) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

// Paths count from zero: spoiling the second arena's model must be reported as
// Locations[1].LocationModel. The tests are named by index because the descriptions contain
// spaces, which test names may not have; a case inserted in the middle therefore renames those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Faults, CatalogueFaultTest,
    ::testing::Values(
        FaultCase{"one arena", Kind::Locations, [](json& d) { d["Locations"].erase(1); }, {"Locations", "at least 2"}},
        FaultCase{"an unknown arena",
                  Kind::Locations,
                  [](json& d) { d["Locations"][1]["LocationModel"] = "test.Nowhere"; },
                  {"Locations[1].LocationModel", "test.Nowhere", "not registered"}},
        FaultCase{"an icon without size",
                  Kind::Locations,
                  [](json& d) { d["Locations"][0]["LocationIcon"].erase("Size"); },
                  {"Locations[0].LocationIcon.Size", "missing"}},
        FaultCase{"an icon of no size",
                  Kind::Locations,
                  [](json& d) {
                      // Only the width is zero, so a rule that looked at the height alone would
                      // miss it.
                      d["Locations"][0]["LocationIcon"]["Size"] = {0, 10};
                  },
                  {"Locations[0].LocationIcon.Size", "positive"}},
        FaultCase{
            "no characters", Kind::Characters, [](json& d) { d["Models"] = json::array(); }, {"Models", "at least 1"}},
        FaultCase{
            "no start character", Kind::Characters, [](json& d) { d.erase("StartModel"); }, {"StartModel", "missing"}},
        FaultCase{"a character without a hand",
                  Kind::Characters,
                  [](json& d) { d["Models"][1]["CharacterPrefab"] = "test.Arena"; },
                  {"Models[1].CharacterPrefab", "index_01_r"}},
        FaultCase{"an icon with an empty name",
                  Kind::Characters,
                  [](json& d) { d["StartModel"]["CharacterIcon"]["Name"] = ""; },
                  {"StartModel.CharacterIcon.Name"}},
        FaultCase{"a rival without a head",
                  Kind::Rivals,
                  [](json& d) { d["CharModels"][1] = "test.Headless"; },
                  {"CharModels[1]", "head"}},
        FaultCase{"a rival named by a number",
                  Kind::Rivals,
                  [](json& d) { d["CharModels"][0] = 4; },
                  {"CharModels[0]", "string"}},
        FaultCase{"no flags", Kind::Flags, [](json& d) { d["Flags"] = json::array(); }, {"Flags", "at least 1"}},
        FaultCase{"a flag twice", Kind::Flags, [](json& d) { d["Flags"][1] = Icon("sun"); }, {"Flags[1].Name", "sun"}},
        FaultCase{"no no-flag picture", Kind::Flags, [](json& d) { d.erase("NoFlag"); }, {"NoFlag", "missing"}},
        FaultCase{"a glow socket too deep",
                  Kind::Pieces,
                  [](json& d) { d["WandSocket"] = "test.DeepSocket"; },
                  {"WandSocket", "WandGlowSocket"}},
        FaultCase{"an unknown animator",
                  Kind::Pieces,
                  [](json& d) { d["HumanoidAnimator"] = "test.NoMachine"; },
                  {"HumanoidAnimator", "test.NoMachine", "not registered"}},
        FaultCase{
            "no wands", Kind::Pieces, [](json& d) { d["WandModels"] = json::array(); }, {"WandModels", "at least 1"}},
        FaultCase{"an unknown damage number",
                  Kind::Pieces,
                  [](json& d) { d["PlayerDamageTextPrefab"] = "test.Gone"; },
                  {"PlayerDamageTextPrefab", "test.Gone"}},
        FaultCase{"a missing carrier",
                  Kind::Pieces,
                  [](json& d) { d.erase("MagicProjectilePrefab"); },
                  {"MagicProjectilePrefab", "missing"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// An unknown name leaves an empty template in its place instead of shortening the list, so the
// other entries keep their index and callers must test an entry before using it.
TEST_F(CatalogueLoadingTest, ALenientLoadLeavesUnknownTemplatesUnset) {
    json data = Rivals();
    data["CharModels"][1] = "test.Nobody";
    const CharModelsData rivals = CharModelsData::FromJson(Reader(data), false);
    EXPECT_TRUE(rivals.CharModels()[0]);
    EXPECT_FALSE(rivals.CharModels()[1]);
}

TEST(CatalogueFileTest, AMissingAssetLeavesNoCatalogueAndTheStrictLoadNamesTheFile) {
    // A catalogue kept from an earlier test could otherwise answer in place of the file.
    CatalogueCache::Clear();
    EXPECT_EQ(FlagsImagesData::Load("Dataset/NoSuchFlags"), nullptr);
    EXPECT_EQ(LocationsData::Load("Dataset/NoSuchArenas"), nullptr);
    EXPECT_EQ(CharModelsData::Load("Dataset/NoSuchRivals"), nullptr);
    try {
        // The path is given without an extension, while the message must name the file with
        // ".json".
        ConstructionElementsData::LoadStrict("Dataset/NoSuchPieces");
        FAIL();
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchPieces.json"), std::string::npos) << e.what();
    }
}

// Here the file exists and parses, but lacks the fields of the requested kind; Load reports that
// with null as well, not with an exception.
TEST(CatalogueFileTest, AnAssetOfAnotherKindLeavesNoCatalogue) {
    CatalogueCache::Clear();
    // The arenas file holds no flags.
    EXPECT_EQ(FlagsImagesData::Load("Dataset/LocationsData"), nullptr);
}

// Loads the same file before and after its one template is registered. An incomplete catalogue
// must not be cached, or the rival would stay unset for good; a complete one is shared by later
// loads.
TEST(CatalogueFileTest, ACatalogueIsKeptOnceEveryTemplateItNamesIsRegistered) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "glyphcast-late-catalogue";
    std::filesystem::create_directories(root / "Dataset");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded.
    std::ofstream(root / "Dataset" / "Rivals.json") << R"({ "CharModels": ["test.LateRival"] })";
    // Asset paths now resolve below the temporary directory. The cache is cleared next, so nothing
    // loaded under the former root is left in it.
    engine::Assets::SetRoot(root);
    CatalogueCache::Clear();

    const auto early = CharModelsData::Load("Dataset/Rivals");
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(early->CharModels()[0]);
    EXPECT_NE(CharModelsData::Load("Dataset/Rivals"), early);  // read again, not kept

    // From here on the name resolves, with both the hand and the head that a rival needs.
    catalogue_fixtures::Provide("test.LateRival", {"index_01_r", "head"});
    const auto late = CharModelsData::Load("Dataset/Rivals");
    EXPECT_TRUE(late->CharModels()[0]);
    EXPECT_EQ(CharModelsData::Load("Dataset/Rivals"), late);  // kept and shared from now on

    // Resets the root before the directory goes away, then empties the cache, so later tests see
    // neither the temporary path nor the catalogue read from it.
    engine::Assets::SetRoot({});
    std::filesystem::remove_all(root);
    CatalogueCache::Clear();
}

}  // namespace
