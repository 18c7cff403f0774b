/*
 * Pins down how a spell record works out effect durations and fills in missing effects. A duration
 * is the longest among the root's effect and those of its direct children, provided the root has
 * one; otherwise a cast counts as 0 and an explosion as the flight time. An unset effect resolves
 * to the empty template when asked for and is then kept in that record, while the catalogue it was
 * copied from stays unset. Templates go straight into the definitions, with no lookup by name.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "SpellFixtures.h"
#include "spells/SpellPatternsData.h"

using spell_fixtures::Effect;
using spell_fixtures::EffectChild;

namespace {

// Differs from every effect length in the table below, so an explosion of 0.75 s can only have
// come from the flight time.
constexpr float FLIGHT = 0.75f;

struct DurationCase {
    const char* what;
    std::optional<float> root;
    std::vector<EffectChild> children;
    float castDuration;       // the rule with 0 when the root has no effect
    float explosionDuration;  // the same rule with the flight time instead
};

void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.what; }

class SpellDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(SpellDurationTest, LongestOfTheEffectAndItsDirectChildren) {
    const DurationCase& c = GetParam();
    SpellPattern::Definition d;
    d.patternPoints = {{0.f, 0.f}, {1.f, 1.f}};
    d.projectileFloatingTime = FLIGHT;
    // Cast and explosion get the same tree, so their results may differ only through the value
    // used when the root has no effect.
    d.spellCastParticle = Effect("Cast", c.root, c.children);
    d.hitExplosionParticle = Effect("Burst", c.root, c.children);
    d.emptyParticlePrefab = Effect("Empty", std::nullopt);
    SpellPattern spell(d);
    EXPECT_FLOAT_EQ(spell.GetSpellCastDuration(), c.castDuration);
    EXPECT_FLOAT_EQ(spell.GetExplosionDuration(), c.explosionDuration);
}

// An absent root effect and one of zero length are different things: without a root effect a child
// of 2 s is ignored and the cast lasts 0, while a root of 0 s with a child of 0.4 s gives 0.4.
// Grandchildren of 3 s never change the result.
INSTANTIATE_TEST_SUITE_P(
    Effects, SpellDurationTest,
    ::testing::Values(DurationCase{"no particle effect", std::nullopt, {}, 0.f, FLIGHT},
                      DurationCase{"a child effect under a root without one", std::nullopt, {{2.f, {}}}, 0.f, FLIGHT},
                      DurationCase{"the root alone", 1.25f, {}, 1.25f, 1.25f},
                      DurationCase{"a longer child lengthens", 1.f, {{1.5f, {}}}, 1.5f, 1.5f},
                      DurationCase{"a shorter child does not", 1.f, {{0.5f, {}}}, 1.f, 1.f},
                      DurationCase{
                          "the longest of several children", 1.f, {{1.2f, {}}, {1.8f, {}}, {1.4f, {}}}, 1.8f, 1.8f},
                      DurationCase{"a longer grandchild does not count", 1.f, {{0.5f, 3.f}}, 1.f, 1.f},
                      DurationCase{"a grandchild under a child without effect", 1.f, {{std::nullopt, 3.f}}, 1.f, 1.f},
                      DurationCase{"a zero-length root with a child", 0.f, {{0.4f, {}}}, 0.4f, 0.4f}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores here and needs unique names, so two
        // descriptions must differ in more than spaces or punctuation. The cast to unsigned char
        // matters because std::isalnum is undefined for negative values.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(SpellPatternTest, UnsetEffectsFallBackToTheEmptyTemplateInTheCopyOnly) {
    SpellPattern::Definition d;
    d.patternPoints = {{0.f, 0.f}, {1.f, 0.f}};
    d.projectileFloatingTime = FLIGHT;
    // Given a length of 0.25 s, unlike 0 and FLIGHT, so that the durations below show whether the
    // empty template was really measured.
    d.emptyParticlePrefab = Effect("Empty", 0.25f);
    const SpellPatternsData catalogue({SpellPattern(d)}, {});

    SpellPattern copy = catalogue.GetSpell(1, 0);
    // Read before the getter on the next line fills the field in.
    EXPECT_FALSE(copy.SpellCastParticleField());
    EXPECT_EQ(copy.SpellCastParticle(), d.emptyParticlePrefab);
    EXPECT_EQ(copy.SpellCastParticleField(), d.emptyParticlePrefab);  // stored in the copy
    EXPECT_EQ(copy.TrailMagicParticle(), d.emptyParticlePrefab);
    EXPECT_EQ(copy.HitExplosionParticle(), d.emptyParticlePrefab);
    // The empty template's own duration counts, for both rules.
    EXPECT_FLOAT_EQ(copy.GetSpellCastDuration(), 0.25f);
    EXPECT_FLOAT_EQ(copy.GetExplosionDuration(), 0.25f);

    // Looked at only after the copy's fields were filled, so storage shared between copy and
    // catalogue would show up here.
    const SpellPattern& original = catalogue.Level1()[0];
    EXPECT_FALSE(original.SpellCastParticleField());
    EXPECT_FALSE(original.TrailMagicParticleField());
    EXPECT_FALSE(original.HitExplosionParticleField());
    EXPECT_FALSE(catalogue.GetSpell(1, 0).SpellCastParticleField());
}

TEST(SpellPatternTest, ASetEffectIsReturnedAsItIs) {
    SpellPattern::Definition d;
    d.patternPoints = {{0.f, 0.f}, {1.f, 0.f}};
    d.spellCastParticle = Effect("Cast", 0.5f);
    d.emptyParticlePrefab = Effect("Empty", std::nullopt);
    SpellPattern spell(d);
    EXPECT_EQ(spell.SpellCastParticle(), d.spellCastParticle);
    EXPECT_FLOAT_EQ(spell.GetSpellCastDuration(), 0.5f);
}

TEST(SpellPatternTest, CopiesShareThePointListAndKeepEveryField) {
    SpellPattern::Definition d;
    // The numbers all differ, so a field copied into the wrong place would be noticed.
    d.spellIndex = 3;
    d.patternPoints = {{-1.f, 0.f}, {0.f, 1.f}, {1.f, 0.f}};
    d.connectedEnds = true;
    d.delayBeforeStartSpell = 0.2f;
    d.delayBeforeProjectileLaunch = 0.4f;
    d.projectileFloatingTime = 0.9f;
    d.spellDamage = 1.25f;
    const SpellPattern original(d);
    const SpellPattern copy = original;
    // Compares addresses, not contents: both records must refer to one list object, so copying a
    // spell does not duplicate its points.
    EXPECT_EQ(&copy.PatternPoints(), &original.PatternPoints());
    EXPECT_EQ(copy.PatternPoints(), d.patternPoints);
    EXPECT_EQ(copy.SpellIndex(), 3);
    EXPECT_TRUE(copy.ConnectedEnds());
    EXPECT_FLOAT_EQ(copy.DelayBeforeStartSpell(), 0.2f);
    EXPECT_FLOAT_EQ(copy.DelayBeforeProjectileLaunch(), 0.4f);
    EXPECT_FLOAT_EQ(copy.ProjectileFloatingTime(), 0.9f);
    EXPECT_FLOAT_EQ(copy.SpellDamage(), 1.25f);
}

// The getter returns a reference, so a record built without a definition still needs an empty list
// to refer to.
TEST(SpellPatternTest, ADefaultRecordHasNoPoints) { EXPECT_TRUE(SpellPattern().PatternPoints().empty()); }

}  // namespace
