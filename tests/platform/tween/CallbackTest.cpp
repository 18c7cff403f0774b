// What a sequence's callbacks hold: their captures live as long as the sequence, whatever
// their size, and a callback made of nothing is simply passed.
#include <array>
#include <memory>

#include "TweenFixture.h"
#include "platform/tween/Sequence.h"

using namespace engine;

TEST_F(TweenTest, ACallbacksCapturesLiveUntilItsSequenceIsGone) {
    struct Case {
        const char* name;
        bool large;  // more than the pool keeps in one block
    } cases[] = {{"small", false}, {"large", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto held = std::make_shared<int>(0);
        std::array<char, 4096> ballast{};
        if (c.large)
            Sequence::Create().ThenWait(0.25f).ThenCall([held, ballast] { *held += 1 + ballast[0]; }).ThenWait(0.25f);
        else
            Sequence::Create().ThenWait(0.25f).ThenCall([held] { ++*held; }).ThenWait(0.25f);
        EXPECT_EQ(held.use_count(), 2);
        Seconds(0.375f);
        EXPECT_EQ(*held, 1);
        EXPECT_EQ(held.use_count(), 2);  // called, but its sequence still plays
        Seconds(0.25f);
        EXPECT_EQ(held.use_count(), 1);  // the sequence ended and let go of it
    }
}

TEST_F(TweenTest, ACallbackMayOwnWhatItCarries) {
    int seen = 0;
    auto value = std::make_unique<int>(7);
    Sequence::Create().ThenCall([&seen, value = std::move(value)] { seen = *value; });
    Frames(1);
    EXPECT_EQ(seen, 7);
}

TEST_F(TweenTest, AnEmptyCallbackIsPassedOver) {
    void (*none)() = nullptr;
    Sequence::Create().ThenCall(std::function<void()>()).CallAt(0.f, nullptr).ThenCall(none).ThenCall(Mark("after"));
    Frames(1);
    EXPECT_EQ(marks, (std::vector<Marked>{{"after", 1}}));
}
