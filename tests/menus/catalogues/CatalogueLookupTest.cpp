/*
 * Checks how the menu catalogues answer lookups, using small tables built in memory. Numbers
 * outside a list must land on the nearest entry, fallback entries must stay apart from the list,
 * and a tag must match exactly. The parameterised suites pair an input with its expected result,
 * while the plain tests build one table each. Tests that draw at random seed the shared
 * engine::Random first, except where a list has a single entry and the draw cannot matter.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "CatalogueFixtures.h"
#include "menus/CharModelsData.h"
#include "menus/CharacterModelsData.h"
#include "menus/ConstructionElementsData.h"
#include "menus/FlagsImagesData.h"
#include "menus/LocationsData.h"
#include "platform/core/Random.h"

using catalogue_fixtures::Model;
using catalogue_fixtures::Picture;

namespace {

// The two ends of int catch a clamp that does arithmetic on the number before comparing it, since
// that could overflow here.
constexpr int LOW = std::numeric_limits<int>::min();
constexpr int HIGH = std::numeric_limits<int>::max();

struct ClampCase {
    int asked;
    int expected;
};

// GoogleTest finds this through argument-dependent lookup and shows the asked number in test
// output instead of the struct's raw bytes.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.asked; }

class ClampingLookupTest : public ::testing::TestWithParam<ClampCase> {
protected:
    // Valid indices run from 0 to 3, and each name carries its index, so the test can build the
    // expected name from a number: asking for 4 or 1000 must give "hero3".
    static CharacterModelsData Characters() {
        std::vector<CharacterModel> models;
        for (int i = 0; i < 4; ++i)
            models.push_back({Model("Hero" + std::to_string(i)), Picture("hero" + std::to_string(i))});
        return CharacterModelsData(models, {Model("Novice"), Picture("novice")});
    }
    static FlagsImagesData Flags() {
        std::vector<engine::Sprite> flags;
        for (int i = 0; i < 4; ++i) flags.push_back(Picture("flag" + std::to_string(i)));
        return FlagsImagesData(flags, Picture("none"));
    }
};

TEST_P(ClampingLookupTest, AnyNumberYieldsTheNearestEntry) {
    const ClampCase& c = GetParam();
    EXPECT_EQ(Characters().GetCharacter(c.asked).CharacterIcon.name, "hero" + std::to_string(c.expected));
    EXPECT_EQ(Flags().GetFlag(c.asked).name, "flag" + std::to_string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Numbers, ClampingLookupTest,
                         ::testing::Values(ClampCase{-3, 0}, ClampCase{0, 0}, ClampCase{2, 2}, ClampCase{3, 3},
                                           ClampCase{4, 3}, ClampCase{1000, 3}, ClampCase{LOW, 0}, ClampCase{HIGH, 3}));

TEST(CharacterModelsDataTest, TheStartCharacterIsItsOwnEntry) {
    const CharacterModelsData data({{Model("Hero"), Picture("hero")}}, {Model("Novice"), Picture("novice")});
    EXPECT_EQ(data.GetStartCharacter().CharacterIcon.name, "novice");
    EXPECT_EQ(data.GetStartCharacter().CharacterPrefab.Name(), "Novice");
    // Two characters were passed in, but the start character is not counted among the selectable
    // ones.
    EXPECT_EQ(data.GetNumberOfCharacters(), 1);
}

TEST(LocationsDataTest, ArenasByIndex) {
    const LocationsData data({Location(Model("Glade"), Picture("glade")), Location(Model("Dunes"), Picture("dunes"))});
    EXPECT_EQ(data.GetNumberOfLocations(), 2);
    EXPECT_EQ(data.GetLocationModel(1).Name(), "Dunes");
    EXPECT_EQ(data.GetLocationSprite(0).name, "glade");
}

class DamageTextTest : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(DamageTextTest, OnlyTheExactPlayerTagGetsThePlayersNumber) {
    ConstructionElementsData::Definition d;
    d.playerDamageTextPrefab = Model("PlayerNumber");
    d.enemyDamageTextPrefab = Model("RivalNumber");
    d.wandModels = {Model("Wand")};
    const ConstructionElementsData data(d);
    const auto [tag, isPlayer] = GetParam();
    // The match minds case and spaces, so "player" and "Player " both get the rival's number. The
    // quotes in the message make a trailing space visible.
    EXPECT_EQ(data.GetTextPrefab(tag).Name(), isPlayer ? "PlayerNumber" : "RivalNumber") << '"' << tag << '"';
    EXPECT_EQ(data.DamageTextPrefab().Name(), "RivalNumber");
}

INSTANTIATE_TEST_SUITE_P(Tags, DamageTextTest,
                         ::testing::Values(std::pair{"Player", true}, std::pair{"Enemy", false}, std::pair{"", false},
                                           std::pair{"player", false}, std::pair{"PLAYER", false},
                                           std::pair{"Player ", false}, std::pair{"Untagged", false}));

TEST(FlagsImagesDataTest, NoFlagComesInAboutTwentyOneDrawsOfNinetyNine) {
    engine::Random::InitState(21);
    std::vector<engine::Sprite> flags;
    for (int i = 0; i < 12; ++i) flags.push_back(Picture("flag" + std::to_string(i)));
    const FlagsImagesData data(flags, Picture("none"));
    constexpr int DRAWS = 99000;
    std::map<std::string, int> seen;
    for (int i = 0; i < DRAWS; ++i) ++seen[data.GetRandomFlag().name];
    // Reading through operator[] adds a missing key with count 0, so "none" is in the map from
    // here on. The size check must stay ahead of the last loop, which would add missing flags the
    // same way.
    const double noFlag = static_cast<double>(seen["none"]) / DRAWS;
    EXPECT_NEAR(noFlag, 21.0 / 99.0, 0.006);  // about six standard deviations
    EXPECT_EQ(seen.size(), 13u);              // every flag can come
    // The other 78 draws in 99 are shared evenly by twelve flags: 99000 * 78 / 99 / 12 = 6500
    // expected for each, with 400 allowed either way.
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(seen["flag" + std::to_string(i)], DRAWS * (78.0 / 99.0) / 12, 400);
}

TEST(RandomEntriesTest, EveryOpponentModelAndWandCanBeDrawn) {
    engine::Random::InitState(5);
    const CharModelsData rivals({Model("A"), Model("B"), Model("C")});
    ConstructionElementsData::Definition d;
    d.wandModels = {Model("Oak"), Model("Bone")};
    const ConstructionElementsData pieces(d);
    std::set<std::string> models, wands;
    // With at most three entries in a list, 200 even draws leave practically no chance of missing
    // one, and the seed makes the outcome repeatable.
    for (int i = 0; i < 200; ++i) {
        models.insert(rivals.GetRandomCharacter().Name());
        wands.insert(pieces.GetRandomWand().Name());
    }
    EXPECT_EQ(models, (std::set<std::string>{"A", "B", "C"}));
    EXPECT_EQ(wands, (std::set<std::string>{"Oak", "Bone"}));
}

TEST(RandomEntriesTest, ASingleEntryIsAlwaysTheOne) {
    const CharModelsData rivals({Model("Only")});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(rivals.GetRandomCharacter().Name(), "Only");
}

}  // namespace
