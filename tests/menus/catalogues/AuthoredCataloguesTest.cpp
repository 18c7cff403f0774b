/*
 * Loads the catalogues that ship as content with the strict loaders, which throw when a file names
 * something unregistered or leaves out a required part. Before the first test, the suite reads the
 * same JSON files and registers a template or animator for each name found there. The tests then
 * check that loading succeeds and that counts and names are sensible.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "CatalogueFixtures.h"
#include "menus/CharModelsData.h"
#include "menus/CharacterModelsData.h"
#include "menus/ConstructionElementsData.h"
#include "menus/FlagsImagesData.h"
#include "menus/LocationsData.h"
#include "platform/assets/Assets.h"

using catalogue_fixtures::Provide;
using nlohmann::json;

namespace {

// Stand-ins for the content's templates under the names the files use, with the parts the
// strict load asks for; the content's own templates are checked by the content's tests.
class AuthoredCataloguesTest : public ::testing::Test {
protected:
    // Runs once, ahead of all tests of the suite, because a strict load resolves names while it
    // reads.
    static void SetUpTestSuite() {
        const json locations = Data(LocationsData::PATH);
        // Names may repeat within or across files; Provide skips one that is already registered.
        for (const json& l : locations["Locations"]) Provide(l["LocationModel"]);
        const json characters = Data(CharacterModelsData::PATH);
        for (const json& c : characters["Models"]) Provide(c["CharacterPrefab"], {"index_01_r"});
        Provide(characters["StartModel"]["CharacterPrefab"], {"index_01_r"});
        const json rivals = Data(CharModelsData::PATH);
        for (const json& r : rivals["CharModels"]) Provide(r, {"index_01_r", "head"});
        const json pieces = Data(ConstructionElementsData::PATH);
        const std::string socket = pieces["WandSocket"];
        // Built by hand because Provide nests its parts under a "Body" child, while the glow
        // socket has to sit directly below the root.
        if (!engine::TemplateLibrary::Has(socket))
            engine::TemplateLibrary::Register(socket, engine::Template::Build(socket, [](engine::SceneObject& r) {
                                                  r.CreateChild("WandGlowSocket");
                                              }));
        for (const char* field : {"MagicProjectilePrefab", "EnemyDamageTextPrefab", "PlayerDamageTextPrefab"})
            Provide(pieces[field]);
        for (const json& w : pieces["WandModels"]) Provide(w);
        // Animators live in a library of their own, so this name needs a separate registration.
        catalogue_fixtures::ProvideAnimator(pieces["HumanoidAnimator"]);
    }
    static json Data(std::string_view path) { return engine::Assets::LoadJson(path); }
};

TEST_F(AuthoredCataloguesTest, TheArenasLoadStrictly) {
    const LocationsData locations = LocationsData::LoadStrict();
    EXPECT_GE(locations.GetNumberOfLocations(), 3);
    std::set<std::string> icons;
    for (const Location& l : locations.Locations()) icons.insert(l.LocationIcon().name);
    // A set drops duplicates, so equal sizes mean that no two arenas share an icon name.
    EXPECT_EQ(icons.size(), locations.Locations().size());
}

TEST_F(AuthoredCataloguesTest, TheCharactersLoadStrictly) {
    const CharacterModelsData characters = CharacterModelsData::LoadStrict();
    EXPECT_EQ(characters.GetNumberOfCharacters(), 4);
    EXPECT_TRUE(characters.GetStartCharacter().CharacterPrefab);
    EXPECT_EQ(CharModelsData::LoadStrict().CharModels().size(), 4u);
}

TEST_F(AuthoredCataloguesTest, TheFlagsLoadStrictly) {
    const FlagsImagesData flags = FlagsImagesData::LoadStrict();
    EXPECT_GE(flags.GetNumberOfFlags(), 12);
    EXPECT_FALSE(flags.NoFlag().name.empty());
}

TEST_F(AuthoredCataloguesTest, TheDuellistPiecesLoadStrictly) {
    const ConstructionElementsData pieces = ConstructionElementsData::LoadStrict();
    EXPECT_GE(pieces.WandModels().size(), 3u);
    // The two sides must use different damage number templates; the loader itself accepts the same
    // one for both.
    EXPECT_NE(pieces.GetTextPrefab("Player"), pieces.GetTextPrefab("Enemy"));
    EXPECT_TRUE(pieces.HumanoidAnimator());
    EXPECT_TRUE(pieces.WandSocket().Root()->FindChild("WandGlowSocket"));
}

}  // namespace
