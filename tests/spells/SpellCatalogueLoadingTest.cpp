/*
 * Checks how a spell catalogue is built from JSON. A strict load turns a fault into a ContentError
 * naming the file and the field, while a lenient load leaves an unknown effect name unset. The
 * tests start from one good catalogue, change a few fields in their own copy and load the result.
 * Effect names are resolved through the template library, so the suite registers its templates
 * before its tests run. The last test goes through the asset loader instead, with the cache
 * emptied first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "SpellFixtures.h"
#include "platform/assets/ContentError.h"
#include "platform/core/TemplateLibrary.h"
#include "spells/CatalogueCache.h"
#include "spells/SpellPatternsData.h"

using nlohmann::json;
using spell_fixtures::Effect;

namespace {

const char* FILE_NAME = "SpellPatternsData.json";

class SpellCatalogueLoadingTest : public ::testing::Test {
protected:
    // gtest runs this once per suite, and the fault suite below inherits it, so in a full run the
    // same names are registered a second time.
    static void SetUpTestSuite() {
        engine::TemplateLibrary::Register("test.Empty", Effect("test.Empty", std::nullopt));
        engine::TemplateLibrary::Register("test.Cast", Effect("test.Cast", 0.6f));
        engine::TemplateLibrary::Register("test.Trail", Effect("test.Trail", 1.f));
        // The child's 1.4 s outlasts the root's 1 s, so this explosion lasts 1.4 s. The expected
        // durations and the launch delay cases below depend on that number.
        engine::TemplateLibrary::Register("test.Burst", Effect("test.Burst", 1.f, {{1.4f, {}}}));
    }

    // nlohmann::json turns a braced list into an object when every element is a pair that starts
    // with a string. The outer list therefore becomes an object, while PatternPoints, whose pairs
    // start with numbers, stays a list of lists.
    static json GoodSpell() {
        return {{"Name", "Hook"},
                {"SpellIndex", 1},
                {"PatternPoints", {{-1, 1}, {0, -1}, {1, 1}}},
                {"SpellCastParticle", "test.Cast"},
                {"TrailMagicParticle", "test.Trail"},
                {"HitExplosionParticle", "test.Burst"},
                {"DelayBeforeStartSpell", 0.25},
                {"DelayBeforeProjectileLaunch", 0.5},
                {"ProjectileFloatingTime", 0.8},
                {"SpellDamage", 1.1}};
    }
    static json GoodCatalogue() {
        return {{"EmptyParticlePrefab", "test.Empty"},
                {"SpellPatternsLevel1", {GoodSpell(), GoodSpell()}},
                {"SpellPatternsLevel2", {GoodSpell()}}};
    }
    // The data is already in memory; the file name is handed over so that error messages can cite
    // it. The final true selects the strict load.
    static SpellPatternsData Strict(const json& data) {
        return SpellPatternsData::FromJson(engine::JsonReader(data, FILE_NAME), true);
    }
};

TEST_F(SpellCatalogueLoadingTest, AGoodCatalogueLoadsWithItsTemplatesAndTimings) {
    const SpellPatternsData catalogue = Strict(GoodCatalogue());
    ASSERT_EQ(catalogue.Level1().size(), 2u);
    ASSERT_EQ(catalogue.Level2().size(), 1u);
    SpellPattern spell = catalogue.GetSpell(1, 0);
    EXPECT_EQ(spell.SpellIndex(), 1);
    EXPECT_EQ(spell.PatternPoints().size(), 3u);
    EXPECT_EQ(spell.PatternPoints()[1], glm::vec2(0.f, -1.f));
    EXPECT_EQ(spell.SpellCastParticle(), engine::TemplateLibrary::Find("test.Cast"));
    EXPECT_EQ(spell.EmptyParticlePrefab(), engine::TemplateLibrary::Find("test.Empty"));
    // 1.4 comes from the child effect of test.Burst, not from the root's 1 s or the flight time of
    // 0.8 s.
    EXPECT_FLOAT_EQ(spell.GetExplosionDuration(), 1.4f);
    EXPECT_FLOAT_EQ(spell.DelayBeforeProjectileLaunch(), 0.5f);
    EXPECT_FLOAT_EQ(spell.SpellDamage(), 1.1f);
    // GoodSpell has no key for connected ends, so this is the default.
    EXPECT_FALSE(spell.ConnectedEnds());
}

TEST_F(SpellCatalogueLoadingTest, EffectsAreOptionalAndFallBackToTheEmptyOne) {
    json data = GoodCatalogue();
    json& spell = data["SpellPatternsLevel1"][0];
    spell.erase("SpellCastParticle");
    spell.erase("HitExplosionParticle");
    spell["ProjectileFloatingTime"] = 0.9;  // without an explosion the flight time counts
    SpellPattern loaded = Strict(data).GetSpell(1, 0);
    EXPECT_EQ(loaded.SpellCastParticle(), engine::TemplateLibrary::Find("test.Empty"));
    // test.Empty has no particle effect of its own, so the cast lasts 0 s and the explosion takes
    // the 0.9 s flight time set above.
    EXPECT_FLOAT_EQ(loaded.GetSpellCastDuration(), 0.f);
    EXPECT_FLOAT_EQ(loaded.GetExplosionDuration(), 0.9f);
}

TEST_F(SpellCatalogueLoadingTest, ALenientLoadLeavesUnknownTemplatesUnset) {
    json data = GoodCatalogue();
    data["SpellPatternsLevel1"][0]["SpellCastParticle"] = "test.NotRegistered";
    SpellPattern loaded = SpellPatternsData::FromJson(engine::JsonReader(data, FILE_NAME), false).GetSpell(1, 0);
    // Must be asked before SpellCastParticle(), which stores the empty template in the record,
    // after which the field would no longer read as unset.
    EXPECT_FALSE(loaded.SpellCastParticleField());
    EXPECT_EQ(loaded.SpellCastParticle(), engine::TemplateLibrary::Find("test.Empty"));
}

// One way to break a good catalogue: spoil edits the JSON in place, and each part of messageHas
// must occur somewhere in the error message, in no particular order.
struct FaultCase {
    const char* what;
    std::function<void(json&)> spoil;
    std::vector<std::string> messageHas;  // besides the file name
};

// Found by gtest through argument-dependent lookup, so it has to stay in the namespace of
// FaultCase; failures then print the description instead of raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class SpellCatalogueFaultTest : public SpellCatalogueLoadingTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SpellCatalogueFaultTest, NamesTheFileAndTheField) {
    json data = GoodCatalogue();
    GetParam().spoil(data);
    // Caught by hand because the message is examined too. FAIL leaves the test at once when the
    // load goes through.
    try {
        Strict(data);
        FAIL() << "no error for " << GetParam().what;
    } catch (const engine::ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(FILE_NAME), std::string::npos) << message;
        for (const std::string& part : GetParam().messageHas)
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

// Returns a reference, so that a case's edits reach the catalogue being spoiled.
json& First(json& data) { return data["SpellPatternsLevel1"][0]; }

// Tests are named by index because gtest names cannot hold the spaces of the descriptions, so
// inserting a case renumbers those after it. Two cases sit on less obvious rules: the empty effect
// is required even though the good spells set all three of their own, and a launch delay equal to
// the explosion's 1.4 s is already too late.
INSTANTIATE_TEST_SUITE_P(
    Faults, SpellCatalogueFaultTest,
    ::testing::Values(
        FaultCase{"no level 1", [](json& d) { d.erase("SpellPatternsLevel1"); }, {"SpellPatternsLevel1", "missing"}},
        FaultCase{"an empty level 1",
                  [](json& d) { d["SpellPatternsLevel1"] = json::array(); },
                  {"SpellPatternsLevel1", "at least 1"}},
        FaultCase{"a level that is not a list",
                  [](json& d) { d["SpellPatternsLevel2"] = 3; },
                  {"SpellPatternsLevel2", "array"}},
        FaultCase{"a single point",
                  [](json& d) {
                      // The outer braces are the list and the inner pair its only point, one short
                      // of the minimum.
                      First(d)["PatternPoints"] = {{0, 0}};
                  },
                  {"SpellPatternsLevel1[0].PatternPoints", "at least 2"}},
        FaultCase{"a point of three numbers",
                  [](json& d) {
                      First(d)["PatternPoints"][1] = {0, 1, 2};
                  },
                  {"PatternPoints"}},
        FaultCase{"a negative delay",
                  [](json& d) { d["SpellPatternsLevel2"][0]["DelayBeforeStartSpell"] = -0.1; },
                  {"SpellPatternsLevel2[0].DelayBeforeStartSpell", "negative"}},
        FaultCase{"a missing flight time",
                  [](json& d) { First(d).erase("ProjectileFloatingTime"); },
                  {"ProjectileFloatingTime", "missing"}},
        FaultCase{"an index that is text", [](json& d) { First(d)["SpellIndex"] = "one"; }, {"SpellIndex", "integer"}},
        FaultCase{"no damage", [](json& d) { First(d)["SpellDamage"] = 0; }, {"SpellDamage", "from 0.01 to 100"}},
        FaultCase{"an unregistered effect",
                  [](json& d) { First(d)["TrailMagicParticle"] = "test.Missing"; },
                  {"TrailMagicParticle", "test.Missing", "not registered"}},
        FaultCase{"no empty effect anywhere",
                  [](json& d) { d.erase("EmptyParticlePrefab"); },
                  {"EmptyParticlePrefab", "Hook"}},
        FaultCase{"a launch as late as the explosion",
                  [](json& d) { First(d)["DelayBeforeProjectileLaunch"] = 1.4; },
                  {"DelayBeforeProjectileLaunch", "Hook", "removed before it lands"}},
        FaultCase{"a launch later than the flight time without explosion",
                  [](json& d) {
                      // With the explosion gone the limit drops from 1.4 s to the flight time of
                      // 0.8 s, so a launch at 0.9 s is refused although it would pass with the
                      // explosion in place.
                      First(d).erase("HitExplosionParticle");
                      First(d)["DelayBeforeProjectileLaunch"] = 0.9;
                  },
                  {"SpellPatternsLevel1[0].DelayBeforeProjectileLaunch", "0.8 s"}},
        FaultCase{"a spell without a name", [](json& d) { First(d).erase("Name"); }, {"Name", "missing"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SpellCatalogueFileTest, AMissingAssetIsNoneForTheGameAndAnErrorForTheCheck) {
    // Keeps a result cached by an earlier test from answering the load below.
    CatalogueCache::Clear();
    EXPECT_EQ(SpellPatternsData::Load("Dataset/NoSuchSpells"), nullptr);
    try {
        // The same path that gave a null catalogue above must throw here, and the message carries
        // the .json ending that the path leaves out.
        SpellPatternsData::LoadStrict("Dataset/NoSuchSpells");
        FAIL();
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchSpells.json"), std::string::npos) << e.what();
    }
}

}  // namespace
