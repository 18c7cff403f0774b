/*
 * Covers match payouts worked out from a saved base reward. A win pays the base times a
 * multiplier, and a loss pays a quarter of the rounded win, each rounded with halves to even. The
 * Calculate calls compute an amount and leave the base alone; claiming a win through GetWinReward
 * also raises the base by 10 and saves it. Tests save a base, load it, then call either kind.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "EconomyTest.h"
#include "platform/store/Profile.h"

namespace {

using engine::Profile;

class RewardCalculatorTest : public EconomyTest {
protected:
    void StartAtBase(int base) {
        Profile::WriteInt("CurrentReward", base);
        RewardCalculator::SetStartReward();
    }
};

TEST_F(RewardCalculatorTest, NewProfileStartsAtOneHundredAndWritesIt) {
    RewardCalculator::SetStartReward();
    EXPECT_EQ(RewardCalculator::CurrentReward(), 100);
    EXPECT_EQ(Profile::ReadInt("CurrentReward"), 100);
}

struct RewardCase {
    float multiplier;
    int base;
    int win;
    int lose;
};
void PrintTo(const RewardCase& c, std::ostream* out) { *out << "multiplier " << c.multiplier << ", base " << c.base; }

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class RewardTable : public RewardCalculatorTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTable, WinAndLossPayRoundedHalvesToEven) {
    const RewardCase& c = GetParam();
    StartAtBase(c.base);
    EXPECT_EQ(RewardCalculator::CalculateWinReward(c.multiplier), c.win);
    EXPECT_EQ(RewardCalculator::CalculateLoseReward(c.multiplier), c.lose);
}

// The 1.03, 150 row shows that the loss starts from the rounded win: 154 / 4 = 38.5 gives 38,
// while 154.5 / 4 = 38.625 would give 39. The last row depends on float arithmetic: 1.03f is
// slightly below 1.03, but the float product lands on exactly 257.5 and goes to 258; in double it
// would stay below the tie and give 257.
INSTANTIATE_TEST_SUITE_P(Multipliers, RewardTable,
                         ::testing::Values(RewardCase{1.0f, 100, 100, 25},
                                           RewardCase{1.0f, 110, 110, 28},  // 27.5 -> 28
                                           RewardCase{1.0f, 120, 120, 30},
                                           RewardCase{1.0f, 130, 130, 32},   // 32.5 -> 32
                                           RewardCase{1.0f, 170, 170, 42},   // 42.5 -> 42
                                           RewardCase{1.03f, 100, 103, 26},  // 25.75
                                           RewardCase{1.03f, 120, 124, 31},  // 123.6
                                           RewardCase{1.03f, 150, 154, 38},  // 154.5 -> 154, 38.5 -> 38
                                           RewardCase{1.03f, 250, 258, 64}   // 257.5 -> 258, 64.5 -> 64
                                           ));

TEST_F(RewardCalculatorTest, ClaimedWinsRaiseTheBaseByTenAndLossesDoNot) {
    RewardCalculator::SetStartReward();
    // Without a player in the scene the multiplier is the base 1.0.
    std::vector<int> paid;
    paid.push_back(RewardCalculator::GetWinReward());
    paid.push_back(RewardCalculator::GetLoseReward());
    paid.push_back(RewardCalculator::GetWinReward());
    paid.push_back(RewardCalculator::GetWinReward());
    // The first win pays 100 and lifts the base to 110, so the loss is 27.5, rounded to 28. The
    // next wins pay 110 and 120.
    EXPECT_EQ(paid, (std::vector<int>{100, 28, 110, 120}));
    EXPECT_EQ(RewardCalculator::CurrentReward(), 130);
    EXPECT_EQ(Profile::ReadInt("CurrentReward"), 130);
}

TEST_F(RewardCalculatorTest, TheShownAmountIsTheClaimedAmount) {
    StartAtBase(150);
    const int shown = RewardCalculator::CalculateWinReward();
    EXPECT_EQ(RewardCalculator::CurrentReward(), 150);  // showing changes nothing
    EXPECT_EQ(RewardCalculator::GetWinReward(), shown);
    EXPECT_EQ(RewardCalculator::CurrentReward(), 160);
    const int shownLoss = RewardCalculator::CalculateLoseReward();
    EXPECT_EQ(RewardCalculator::GetLoseReward(), shownLoss);
    EXPECT_EQ(RewardCalculator::CurrentReward(), 160);
}

TEST_F(RewardCalculatorTest, ABaseNearTheTopSaturates) {
    StartAtBase(INT_MAX - 3);
    // As a float, INT_MAX - 3 becomes 2147483648, already past the int range.
    EXPECT_EQ(RewardCalculator::GetWinReward(), INT_MAX);  // the float product is range-checked
    EXPECT_EQ(RewardCalculator::CurrentReward(), INT_MAX);
    EXPECT_EQ(Profile::ReadInt("CurrentReward"), INT_MAX);
    EXPECT_EQ(RewardCalculator::CalculateWinReward(1.03f), INT_MAX);
}

TEST_F(RewardCalculatorTest, TutorialRewardIsOneHundred) { EXPECT_EQ(RewardCalculator::GetTutorialReward(), 100); }

}  // namespace
