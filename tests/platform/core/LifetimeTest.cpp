#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Lifetime.h"

using engine::Lifetime;

namespace {
// Something with a life that the test ends by hand (a scene object ends its own).
struct Mortal : Lifetime {
    void End() { EndLife(); }
};

// When tokens are taken relative to the end of a life, and what each reads afterwards.
struct TokenCase {
    const char* name;
    bool takeBefore;  // a token taken while alive
    bool takeAfter;   // a token first taken once the life has ended
};

class LifetimeTokenTest : public ::testing::TestWithParam<TokenCase> {};
}  // namespace

TEST_P(LifetimeTokenTest, EveryTokenReadsTheEndWhenEverItWasTaken) {
    const TokenCase& c = GetParam();
    Mortal m;
    EXPECT_TRUE(m.Alive());
    std::optional<Lifetime::Token> before;
    if (c.takeBefore) {
        before = m.LifeToken();
        EXPECT_FALSE(before->expired());
        EXPECT_FALSE(m.LifeToken().expired());  // a second token tells the same life
    }
    m.End();
    EXPECT_FALSE(m.Alive());
    if (before) {
        EXPECT_TRUE(before->expired());
    }
    if (c.takeAfter) {
        EXPECT_TRUE(m.LifeToken().expired());
    }
    EXPECT_FALSE(m.Alive());
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, LifetimeTokenTest,
                         ::testing::Values(TokenCase{"NeverAsked", false, false},
                                           TokenCase{"AskedWhileAlive", true, false},
                                           TokenCase{"FirstAskedAfterTheEnd", false, true},
                                           TokenCase{"AskedBeforeAndAfter", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LifetimeTest, ACopyLivesApartFromItsOriginal) {
    Mortal original;
    const Lifetime::Token originalToken = original.LifeToken();
    Mortal copy = original;
    const Lifetime::Token copyToken = copy.LifeToken();
    original.End();
    EXPECT_TRUE(originalToken.expired());
    EXPECT_FALSE(copyToken.expired());
    EXPECT_TRUE(copy.Alive());

    // A copy of something already gone starts alive.
    Mortal late = original;
    EXPECT_TRUE(late.Alive());
    EXPECT_FALSE(late.LifeToken().expired());
    copy.End();
    EXPECT_TRUE(copyToken.expired());
    EXPECT_FALSE(late.LifeToken().expired());
}
