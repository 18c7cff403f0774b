/*
 * Checks that int ranges leave out their upper bound while float ranges may reach it, and that
 * seeding again with the same number repeats the draws.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"

using engine::Random;

TEST(RandomTest, RangesFollowTheGamesBoundRules) {
    Random::InitState(5);
    bool sawLow = false, sawTop = false;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        sawLow |= v == 3;
        sawTop |= v == 7;
        float f = Random::Range(0.45f, 1.0f);
        ASSERT_GE(f, 0.45f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawTop);
    EXPECT_EQ(Random::Range(4, 4), 4);
    // An empty or reversed int range gives back its first bound, so 4 and 2 yield 4.
    EXPECT_EQ(Random::Range(4, 2), 4);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SameSeedSameDraws) {
    Random::InitState(99);
    std::vector<float> a;
    for (int i = 0; i < 10; ++i) a.push_back(Random::Value());
    Random::InitState(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Value(), a[i]);
}
