/*
 * Pins down how a character's stats grow: the starting record, the rounded sequence of each
 * upgrade, the random distribution of several upgrades, and the limits of int. The sequences are
 * run by parameterised tests, one for the int stats and one for the float stats, each given a
 * function that upgrades and one that reads. Random upgrades cannot be compared with fixed
 * numbers, so SplitsInto searches for a mix of steps that leads to the same values. Tests that
 * draw random upgrades seed the generator first, which keeps their runs repeatable.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/DebugLog.h"
#include "platform/core/Random.h"
#include "progression/CharacterStats.h"

namespace {

TEST(CharacterStatsTest, BaseRecordHasTheStartingValues) {
    CharacterStats stats;
    EXPECT_EQ(stats.Hp(), 100);
    EXPECT_EQ(stats.Damage(), 10);
    EXPECT_FLOAT_EQ(stats.Critical(), 2.0f);
    EXPECT_FLOAT_EQ(stats.Reward(), 1.0f);
    EXPECT_EQ(stats.UpgradesCount(), 0);
}

// The constructor takes HP, damage, reward and the count, but no critical value, so critical is
// back at 2.0 whatever the record had reached. HP of 233 shows that rounding to 5 belongs to an
// upgrade and not to loading.
TEST(CharacterStatsTest, RestoredRecordKeepsSavedValuesAndStartsCriticalAtBase) {
    CharacterStats stats(233, 22, 1.26f, 12);
    EXPECT_EQ(stats.Hp(), 233);  // not re-rounded to a multiple of 5
    EXPECT_EQ(stats.Damage(), 22);
    EXPECT_EQ(stats.Critical(), 2.0f);
    EXPECT_EQ(stats.Reward(), 1.26f);
    EXPECT_EQ(stats.UpgradesCount(), 12);
}

// A stat as a pair of functions with its expected values, so that one test body serves both HP and
// damage. Entry i is the value after i + 1 upgrades.
struct IntSequence {
    const char* name;
    std::function<void(CharacterStats&)> upgrade;
    std::function<int(const CharacterStats&)> read;
    std::vector<int> expected;
};
// GoogleTest calls this to print the parameter; the functions inside it have no readable form.
void PrintTo(const IntSequence& c, std::ostream* out) { *out << c.name; }

class IntUpgradeSequence : public ::testing::TestWithParam<IntSequence> {};

// Works on one record throughout, so each value grows from the rounded one before it and a wrong
// step carries on into those after it. The count must rise by one with each upgrade, whichever
// stat it raises.
TEST_P(IntUpgradeSequence, FollowsTheSinglePrecisionSequence) {
    const IntSequence& c = GetParam();
    CharacterStats stats;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        c.upgrade(stats);
        EXPECT_EQ(c.read(stats), c.expected[i]) << c.name << " step " << i + 1;
        EXPECT_EQ(stats.UpgradesCount(), static_cast<int>(i) + 1);
    }
}

// HP also has to land on a multiple of 5 after the tenth is added: 175 x 1.1 = 192.5 ends at 190,
// not 195. The last argument names the cases by stat, so those names must be unique and valid in a
// test name.
INSTANTIATE_TEST_SUITE_P(Steps, IntUpgradeSequence,
                         ::testing::Values(
                             // 145 x 1.1 = 159.5 rounds to the even 160; 121 -> 120, 143 -> 145, 209 -> 210.
                             IntSequence{"HP",
                                         [](CharacterStats& s) { s.UpgradeHP(); },
                                         [](const CharacterStats& s) { return s.Hp(); },
                                         {110, 120, 130, 145, 160, 175, 190, 210, 230, 255, 280, 310, 340, 375, 410}},
                             // 15 x 1.1 = 16.5 rounds to the even 16.
                             IntSequence{"Damage",
                                         [](CharacterStats& s) { s.UpgradeDamage(); },
                                         [](const CharacterStats& s) { return s.Damage(); },
                                         {11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26, 29, 32, 35, 38}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same arrangement for the stats kept as floats.
struct FloatSequence {
    const char* name;
    std::function<void(CharacterStats&)> upgrade;
    std::function<float(const CharacterStats&)> read;
    std::vector<float> expected;
};
void PrintTo(const FloatSequence& c, std::ostream* out) { *out << c.name; }

class FloatUpgradeSequence : public ::testing::TestWithParam<FloatSequence> {};

// Rounding at each step gives other results than rounding once at the end. Seven reward steps of
// 3% reach 1.22 here, while 1.03^7 = 1.2299 rounded at the end would be 1.23.
TEST_P(FloatUpgradeSequence, RoundsToTwoDecimalsAtEveryStep) {
    const FloatSequence& c = GetParam();
    CharacterStats stats;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        c.upgrade(stats);
        // The stored value is exactly the float nearest the two-decimal number.
        EXPECT_EQ(c.read(stats), c.expected[i]) << c.name << " step " << i + 1;
        EXPECT_EQ(stats.UpgradesCount(), static_cast<int>(i) + 1);
    }
}

// Critical grows by 2% a step and reward by 3%. 2.28 x 1.02 = 2.3256 becomes 2.33, so the increase
// grows from 0.04 to 0.05 at that point.
INSTANTIATE_TEST_SUITE_P(Steps, FloatUpgradeSequence,
                         ::testing::Values(FloatSequence{
                                               "Critical",
                                               [](CharacterStats& s) { s.UpgradeCritical(); },
                                               [](const CharacterStats& s) { return s.Critical(); },
                                               {2.04f, 2.08f, 2.12f, 2.16f, 2.2f, 2.24f, 2.28f, 2.33f, 2.38f, 2.43f}},
                                           FloatSequence{"Reward",
                                                         [](CharacterStats& s) { s.UpgradeReward(); },
                                                         [](const CharacterStats& s) { return s.Reward(); },
                                                         {1.03f, 1.06f, 1.09f, 1.12f, 1.15f, 1.18f, 1.22f, 1.26f, 1.3f,
                                                          1.34f, 1.38f, 1.42f, 1.46f, 1.5f, 1.54f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterStatsTest, UpgradeLinesShowTheNewValue) {
    // The log is shared by the whole program, so lines from earlier tests must be removed before
    // searching it.
    engine::DebugLog::Clear();
    CharacterStats stats;
    stats.UpgradeHP();
    stats.UpgradeDamage();
    stats.UpgradeCritical();
    stats.UpgradeReward();
    EXPECT_TRUE(engine::DebugLog::Contains("Upgraded HP value is 110"));
    EXPECT_TRUE(engine::DebugLog::Contains("Upgraded Damage value is 11"));
    EXPECT_TRUE(engine::DebugLog::Contains("Upgraded Critical value is 2.04"));
    EXPECT_TRUE(engine::DebugLog::Contains("Upgraded Reward value is 1.03"));
}

// The record starts with 9 upgrades so that the effect can be seen: the count is set to 0 even
// though no stat changes. A negative number acts like 0 and is not stored as the count.
TEST(CharacterStatsTest, NoUpgradesForZeroOrNegativeCounts) {
    for (int n : {0, -3}) {
        CharacterStats stats(150, 14, 1.12f, 9);
        stats.UpgradeToUpgradesCount(n);
        EXPECT_EQ(stats.UpgradesCount(), 0) << n;
        EXPECT_EQ(stats.Hp(), 150);
        EXPECT_EQ(stats.Damage(), 14);
        EXPECT_EQ(stats.Reward(), 1.12f);
    }
}

// Replays the steps a record went through: count how many of each kind reproduce its values.
bool SplitsInto(const CharacterStats& result, int total, const CharacterStats& start) {
    // Tries each split of the total into HP and damage steps and gives the rest to reward; a total
    // of 5 has 21 splits. The order in which the steps were drawn is not recovered, only how many
    // there were of each kind.
    for (int hp = 0; hp <= total; ++hp)
        for (int dmg = 0; hp + dmg <= total; ++dmg) {
            // Starts each try from a fresh copy, so steps of an earlier split do not add up.
            CharacterStats replay = start;
            for (int i = 0; i < hp; ++i) replay.UpgradeHP();
            for (int i = 0; i < dmg; ++i) replay.UpgradeDamage();
            for (int i = 0; i < total - hp - dmg; ++i) replay.UpgradeReward();
            // Exact comparison of the reward floats is right here, since the replay goes through
            // the same rounding steps. Critical is not part of the match; the seeded test below
            // checks it separately.
            if (replay.Hp() == result.Hp() && replay.Damage() == result.Damage() && replay.Reward() == result.Reward())
                return true;
        }
    return false;
}

TEST(CharacterStatsTest, RandomUpgradesApplyExactlyThatManyHpDamageOrRewardSteps) {
    // Twenty seeds give a range of draws, and the seed is printed on failure so that the run can
    // be repeated.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        CharacterStats stats;
        stats.UpgradeToUpgradesCount(5);
        EXPECT_EQ(stats.UpgradesCount(), 5);
        // Critical is never among the random picks, so it must still have its base value.
        EXPECT_EQ(stats.Critical(), 2.0f);
        EXPECT_TRUE(SplitsInto(stats, 5, CharacterStats())) << "seed " << seed;
    }
}

// 100 goes to 110 and then 120, as 121 is rounded to a multiple of 5. Damage goes from 10 to 11
// and then 12, as 12.1 is rounded.
TEST(CharacterStatsTest, TwoHpTwoDamageOneRewardStepGiveTheDocumentedValues) {
    CharacterStats stats;
    stats.UpgradeHP();
    stats.UpgradeHP();
    stats.UpgradeDamage();
    stats.UpgradeDamage();
    stats.UpgradeReward();
    EXPECT_EQ(stats.Hp(), 120);
    EXPECT_EQ(stats.Damage(), 12);
    EXPECT_EQ(stats.Reward(), 1.03f);
}

// Stats build on the record's own values, but the count does not: 7 earlier upgrades and 3 new
// ones leave 3, not 10.
TEST(CharacterStatsTest, RandomUpgradesGoOnTopOfTheCurrentValuesAndRestartTheCount) {
    engine::Random::InitState(7);
    const CharacterStats start(130, 13, 1.09f, 7);
    CharacterStats stats = start;
    stats.UpgradeToUpgradesCount(3);
    EXPECT_EQ(stats.UpgradesCount(), 3);
    EXPECT_TRUE(SplitsInto(stats, 3, start));
}

TEST(CharacterStatsTest, HugeValuesSaturateInsteadOfWrapping) {
    // Every int starts at or next to its limit, so a single step of 10% would overflow. Damage and
    // the count must stay at INT_MAX, while HP settles at 5 * 429496729.
    CharacterStats stats(INT_MAX - 1, INT_MAX, 1.0f, INT_MAX);
    stats.UpgradeHP();
    stats.UpgradeDamage();
    EXPECT_EQ(stats.Hp(), 2147483645);  // the largest multiple of 5 in range
    EXPECT_EQ(stats.Damage(), INT_MAX);
    EXPECT_EQ(stats.UpgradesCount(), INT_MAX);
}

TEST(CharacterStatsTest, AnEnormousUpgradeCountEndsWithSaturatedValues) {
    engine::Random::InitState(3);
    CharacterStats stats;
    // The count is reported in full even though HP and damage stop growing at their limits long
    // before. HP ends at the same multiple of 5 as in the single-step test above.
    stats.UpgradeToUpgradesCount(INT_MAX);
    EXPECT_EQ(stats.UpgradesCount(), INT_MAX);
    EXPECT_EQ(stats.Hp(), 2147483645);
    EXPECT_EQ(stats.Damage(), INT_MAX);
    EXPECT_EQ(stats.Critical(), 2.0f);
}

}  // namespace
