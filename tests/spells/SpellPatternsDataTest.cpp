/*
 * Checks which spell a catalogue hands out. Collection 2 selects the second level and the other
 * numbers tried here select the first; the zero-based position is clamped to the ends of the list,
 * and random picks stay within level one. A chosen level without spells throws std::out_of_range.
 * Spells are told apart by their SpellIndex.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <set>
#include <stdexcept>

#include "SpellFixtures.h"
#include "game/GameTest.h"
#include "platform/core/Random.h"
#include "spells/SpellPatternsData.h"

using spell_fixtures::Spell;

namespace {

// Level 1 holds spells 10..14, level 2 spells 20 and 21.
SpellPatternsData TwoLevels() {
    return SpellPatternsData({Spell(10), Spell(11), Spell(12), Spell(13), Spell(14)}, {Spell(20), Spell(21)});
}

struct LookupCase {
    int collection;
    int number;
    int expectedSpell;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << "GetSpell(" << c.collection << ", " << c.number << ")"; }

class GetSpellTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(GetSpellTest, ChoosesTheLevelAndClampsThePosition) {
    const LookupCase& c = GetParam();
    EXPECT_EQ(TwoLevels().GetSpell(c.collection, c.number).SpellIndex(), c.expectedSpell);
}

// For example, position 99 in level 1 clamps to 4 and gives spell 14, and collection -2 with
// position 3 falls to level 1 and gives 13. The two int limits make sure clamping copes with the
// extremes.
INSTANTIATE_TEST_SUITE_P(Lookups, GetSpellTest,
                         ::testing::Values(LookupCase{1, 0, 10}, LookupCase{1, -3, 10}, LookupCase{1, 99, 14},
                                           LookupCase{1, 4, 14}, LookupCase{1, 2, 12}, LookupCase{2, 0, 20},
                                           LookupCase{2, 1, 21}, LookupCase{2, 7, 21}, LookupCase{2, -1, 20},
                                           LookupCase{0, 0, 10}, LookupCase{3, 0, 10}, LookupCase{-2, 3, 13},
                                           LookupCase{1, std::numeric_limits<int>::min(), 10},
                                           LookupCase{1, std::numeric_limits<int>::max(), 14}));

TEST(SpellPatternsDataTest, RandomSpellsComeFromLevelOneOnlyAndReachEveryOne) {
    // A fixed seed makes the draws repeatable, so reaching all five spells in 400 draws is not
    // left to chance from run to run.
    engine::Random::InitState(7);
    const SpellPatternsData catalogue = TwoLevels();
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int index = catalogue.GetRandomSpell().SpellIndex();
        ASSERT_GE(index, 10);
        ASSERT_LE(index, 14);
        seen.insert(index);
    }
    // Every index was between 10 and 14, so five different ones mean that each spell came up.
    EXPECT_EQ(seen.size(), 5u);
}

TEST(SpellPatternsDataTest, ALevelOfOneSpellAlwaysGivesIt) {
    const SpellPatternsData catalogue({Spell(4)}, {Spell(20)});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(catalogue.GetRandomSpell().SpellIndex(), 4);
}

TEST(SpellPatternsDataTest, AnEmptyLevelYieldsNoRecord) {
    const SpellPatternsData noSpells;
    EXPECT_THROW(noSpells.GetRandomSpell(), std::out_of_range);
    // Clamping cannot help here, since an empty list has no valid position, not even 0.
    EXPECT_THROW(noSpells.GetSpell(1, 0), std::out_of_range);
    const SpellPatternsData levelOneOnly({Spell(1)}, {});
    // An empty second level does not fall back to the first, whereas the unknown collection 3
    // below does use it.
    EXPECT_THROW(levelOneOnly.GetSpell(2, 0), std::out_of_range);
    EXPECT_EQ(levelOneOnly.GetSpell(3, 0).SpellIndex(), 1);
}

TEST(SpellPatternsDataTest, RecordsLeaveTheCatalogueAsCopies) {
    const SpellPatternsData catalogue = TwoLevels();
    SpellPattern a = catalogue.GetSpell(1, 0);
    // Overwrites the local record; a second lookup must still find spell 10.
    a = Spell(99);
    EXPECT_EQ(catalogue.GetSpell(1, 0).SpellIndex(), 10);
}

}  // namespace
