/*
 * Drives a chain of win targets: a win raises a per-rule count and an all-time count, and reaching
 * the rule's target zeroes the first count and moves the rule on. Saved rules 0 to 3 need 3, 4, 5
 * and 5 wins, and rule 3 repeats. The fixture either starts from an empty profile or saves three
 * values and loads them, so a test can begin anywhere in the chain. Results are read from both the
 * static getters and the profile, which have to agree.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "EconomyTest.h"
#include "platform/store/Profile.h"

namespace {

using engine::Profile;

class LevelProgressTest : public EconomyTest {
protected:
    // The keys must be written before StartSetUp, which takes its counts and rule from them.
    void Load(int current, int allTime, int rule) {
        Profile::WriteInt("CurrentWins", current);
        Profile::WriteInt("AllTimeWins", allTime);
        Profile::WriteInt("CurrentRule", rule);
        LevelProgress::StartSetUp();
    }
    // Counting comes first because the check adds no win itself; the other way round each unlock
    // would be reported one win late.
    bool Win() {
        LevelProgress::UpWinsCount();
        return LevelProgress::CheckRuleComplition();
    }
};

TEST_F(LevelProgressTest, NewProfileLoadsZerosAndWritesThemBack) {
    LevelProgress::StartSetUp();
    EXPECT_EQ(LevelProgress::CurrentWinsCount(), 0);
    EXPECT_EQ(LevelProgress::AllTimeWinsCount(), 0);
    EXPECT_EQ(LevelProgress::CurrentRule(), ProgressRules::Rule3Wins);
    EXPECT_EQ(LevelProgress::GetWinsNumberToNextUnlock(), 3);
    for (const char* key : {"CurrentWins", "AllTimeWins", "CurrentRule"}) {
        ASSERT_TRUE(Profile::Has(key)) << key;
        EXPECT_EQ(Profile::ReadInt(key), 0) << key;
    }
}

TEST_F(LevelProgressTest, UnlocksComeWithTheThirdSeventhTwelfthAndEverySeventeenthPlusFiveWin) {
    LevelProgress::StartSetUp();
    std::vector<int> unlocks;
    for (int win = 1; win <= 22; ++win)
        if (Win()) unlocks.push_back(win);
    // The targets add up: 3, 3+4=7, 7+5=12, then 5 more each time.
    EXPECT_EQ(unlocks, (std::vector<int>{3, 7, 12, 17, 22}));
    EXPECT_EQ(LevelProgress::AllTimeWinsCount(), 22);
    EXPECT_EQ(Profile::ReadInt("AllTimeWins"), 22);
}

TEST_F(LevelProgressTest, AfterTwelveWinsTheRuleIsTheDefaultOne) {
    LevelProgress::StartSetUp();
    for (int i = 0; i < 12; ++i) Win();
    EXPECT_EQ(LevelProgress::CurrentRule(), ProgressRules::RuleDefaultWins);
    EXPECT_EQ(LevelProgress::CurrentWinsCount(), 0);
    EXPECT_EQ(LevelProgress::AllTimeWinsCount(), 12);
    EXPECT_EQ(Profile::ReadInt("CurrentRule"), 3);
}

TEST_F(LevelProgressTest, TheWinThatReachesTheNeedCompletesTheRule) {
    Load(2, 10, 0);
    EXPECT_TRUE(Win());
    EXPECT_EQ(LevelProgress::CurrentRule(), ProgressRules::Rule4Wins);
    EXPECT_EQ(LevelProgress::CurrentWinsCount(), 0);
    EXPECT_EQ(LevelProgress::AllTimeWinsCount(), 11);
    EXPECT_EQ(Profile::ReadInt("CurrentWins"), 0);
    EXPECT_EQ(Profile::ReadInt("CurrentRule"), 1);
}

TEST_F(LevelProgressTest, AWinShortOfTheNeedOnlyCounts) {
    Load(1, 10, 0);
    EXPECT_FALSE(Win());
    EXPECT_EQ(LevelProgress::CurrentRule(), ProgressRules::Rule3Wins);
    EXPECT_EQ(LevelProgress::CurrentWinsCount(), 2);
    EXPECT_EQ(Profile::ReadInt("CurrentWins"), 2);
    EXPECT_EQ(Profile::ReadInt("AllTimeWins"), 11);
}

TEST_F(LevelProgressTest, TheDefaultRuleStaysAndNeedsFiveAgain) {
    // One win takes the count from 4 to 5 and completes the rule, but rule 3 is kept instead of
    // moving on to 4.
    Load(4, 40, 3);
    EXPECT_TRUE(Win());
    EXPECT_EQ(LevelProgress::CurrentRule(), ProgressRules::RuleDefaultWins);
    EXPECT_EQ(LevelProgress::GetWinsNumberToNextUnlock(), 5);
}

TEST_F(LevelProgressTest, ALoadedCountAtTheNeedCompletesWithoutANewWin) {
    Load(4, 4, 1);
    EXPECT_TRUE(LevelProgress::CheckRuleComplition());
    EXPECT_EQ(LevelProgress::CurrentRule(), ProgressRules::Rule5Wins);
    // The first check zeroed the count, so the new rule stands at 0 of 5.
    EXPECT_FALSE(LevelProgress::CheckRuleComplition());
}

TEST_F(LevelProgressTest, AnUnknownRuleNeedsNoWinsAndMovesOnEachTime) {
    // 9 matches no named rule, yet it is loaded as it stands. Its need is 0, which a count of 0
    // already meets, so a check succeeds without a win.
    Load(0, 0, 9);
    EXPECT_EQ(LevelProgress::GetWinsNumberToNextUnlock(), 0);
    EXPECT_TRUE(LevelProgress::CheckRuleComplition());
    EXPECT_EQ(static_cast<int>(LevelProgress::CurrentRule()), 10);
    EXPECT_EQ(Profile::ReadInt("CurrentRule"), 10);
}

TEST_F(LevelProgressTest, CountersNearTheTopSaturate) {
    Load(INT_MAX, INT_MAX, INT_MAX);
    LevelProgress::UpWinsCount();
    EXPECT_EQ(LevelProgress::AllTimeWinsCount(), INT_MAX);
    EXPECT_EQ(Profile::ReadInt("AllTimeWins"), INT_MAX);
    EXPECT_TRUE(LevelProgress::CheckRuleComplition());
    // This rule also needs 0 wins and completes, but one step further would overflow, so it stays
    // put.
    EXPECT_EQ(static_cast<int>(LevelProgress::CurrentRule()), INT_MAX);
}

}  // namespace
