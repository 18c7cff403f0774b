#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Lifetime.h"
#include "platform/core/Ref.h"

using engine::Lifetime;
using engine::Ref;

namespace {
// Something with a life that the test ends by hand (a scene object ends its own).
struct Mortal : Lifetime {
    void End() { EndLife(); }
};

// Something with a life that is not its first base, as game components with an interface are.
struct Named {
    virtual ~Named() = default;
    int number = 7;
};
struct NamedMortal : Named, Mortal {};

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

TEST(LifetimeTest, ARefReadsItsTargetOnlyWhileItLivesHoweverTheRefWasMade) {
    NamedMortal alive, ended;
    ended.End();
    const Ref<NamedMortal> empty;
    const struct {
        const char* how;
        Ref<NamedMortal> ref;
        const NamedMortal* reads;
    } cases[] = {
        {"made empty", Ref<NamedMortal>(), nullptr},
        {"from nullptr", Ref<NamedMortal>(nullptr), nullptr},
        {"from a null pointer", Ref<NamedMortal>(static_cast<NamedMortal*>(nullptr)), nullptr},
        {"copied from an empty one", Ref<NamedMortal>(empty), nullptr},
        {"to something already ended", Ref<NamedMortal>(ended), nullptr},
        {"to something alive", Ref<NamedMortal>(alive), &alive},
        {"copied from one to something alive", Ref<NamedMortal>(Ref<NamedMortal>(&alive)), &alive},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.ref.Get(), c.reads) << c.how;
        EXPECT_EQ(static_cast<bool>(c.ref), c.reads != nullptr) << c.how;
    }
    EXPECT_EQ(Ref<NamedMortal>(alive)->number, 7);  // the target itself, past its other base

    // Converted to a base, reset, pointed elsewhere, or outlived.
    Ref<Mortal> base = Ref<NamedMortal>(alive);
    EXPECT_EQ(base.Get(), static_cast<Mortal*>(&alive));
    EXPECT_EQ(Ref<Mortal>(empty).Get(), nullptr);
    Ref<NamedMortal> ref(alive);
    ref.Reset();
    EXPECT_EQ(ref.Get(), nullptr);
    ref = Ref<NamedMortal>(alive);
    ref.Retarget(nullptr);
    EXPECT_EQ(ref.Get(), nullptr);
    ref.Retarget(&alive);
    EXPECT_EQ(ref.Get(), &alive);
    alive.End();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(base.Get(), nullptr);
}

TEST(LifetimeTest, TokensCopiedMovedOrResetReadTheLifeTheyHoldAfterItsOwnerIsGone) {
    auto* owner = new Mortal;
    Lifetime::Token held = owner->LifeToken();
    Lifetime::Token copied = held;
    Lifetime::Token moved = std::move(copied);
    Lifetime::Token assigned;
    EXPECT_TRUE(assigned.expired());  // given no life
    assigned = moved;
    Lifetime::Token dropped = held;
    dropped.reset();
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(copied.expired());  // moved from: it holds nothing now
    for (const auto* t : {&held, &moved, &assigned}) EXPECT_FALSE(t->expired());

    delete owner;  // gone without its life being ended first
    for (const auto* t : {&held, &moved, &assigned}) EXPECT_TRUE(t->expired());
    // The last holders of a gone life still read it after the others let go.
    held.reset();
    moved = Lifetime::Token();
    EXPECT_TRUE(assigned.expired());
    Mortal next;
    assigned = next.LifeToken();
    EXPECT_FALSE(assigned.expired());
}
