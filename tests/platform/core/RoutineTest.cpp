/*
 * Runs coroutines on a component frame by frame and checks from an event log when each one
 * resumes. A routine is made by calling a Waiter method and handed to StartRoutine; it records
 * names into the fixture's EventRecorder, and the tests compare those names and their game times.
 * The tests move time on with Frames and Seconds, so a wait that is not over when such a call
 * returns stays pending until the next one.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Template.h"

using namespace engine;
using testing_support::EventRecorder;
using testing_support::FrameTest;

namespace {
class Waiter : public Component {
public:
    EventRecorder* rec = nullptr;
    Routine WaitThen(float seconds, std::string name) {
        co_await WaitSeconds{seconds};
        rec->Record(name);
    }
    Routine FrameByFrame() {
        for (int i = 0; i < 3; ++i) {
            rec->Record("tick");
            co_await WaitFrame{};
        }
    }
    Routine EndOfFrameAfterDestroy(Ref<SceneObject> victim) {
        // victim is a Ref held by value in the routine, so it can still be asked after the wait,
        // when the object itself is gone.
        Destroy(victim.Get());
        co_await WaitEndOfFrame{};
        rec->Record(victim ? "victim alive" : "victim gone");
    }
    // Like an end-of-duel wait: the first to finish stops every other wait of this component.
    Routine StopOthersAfter(float seconds, std::string name) {
        co_await WaitSeconds{seconds};
        rec->Record(name);
        StopAllRoutines();
        rec->Record(name + " continues to its end");
    }
};

class RoutineTest : public FrameTest {
protected:
    Waiter& NewWaiter() {
        auto& w = Make("w").AddComponent<Waiter>();
        // Must be set before a routine starts, since FrameByFrame records before its first wait.
        w.rec = &rec;
        return w;
    }
    EventRecorder rec;
};
}  // namespace

TEST_F(RoutineTest, WaitsCountGameTimeUnderTheTimeScale) {
    auto& w = NewWaiter();
    w.StartRoutine(w.WaitThen(1.5f, "normal"));
    Seconds(1.5f);
    EXPECT_DOUBLE_EQ(rec.TimeOf("normal"), 1.5);

    Time::SetTimeScale(0.4f);
    const double start = Now();
    const long frame = Time::FrameCount();
    w.StartRoutine(w.WaitThen(1.0f, "slow"));
    Frames(200);
    EXPECT_GE(rec.TimeOf("slow"), start + 1.0 - 1e-6);
    // The wait may end up to one scaled frame late, and such a frame is 0.4 / 64 = 0.00625 s of
    // game time.
    EXPECT_LT(rec.TimeOf("slow"), start + 1.0 + 0.4 / 64 + 1e-6);
    // 1 s of game time at 0.4 takes 2.5 s of frames: 160 frames of 1/64 s.
    EXPECT_NEAR(Time::DeltaTime(), 0.4f / 64.f, 1e-7f);
    (void)frame;
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameWaits) {
    auto& w = NewWaiter();
    w.StartRoutine(w.FrameByFrame());
    EXPECT_EQ(rec.CountOf("tick"), 1u);  // runs at once until its first wait
    Frames(1);
    EXPECT_EQ(rec.CountOf("tick"), 2u);
    Frames(5);
    EXPECT_EQ(rec.CountOf("tick"), 3u);

    auto& victim = Make("victim");
    w.StartRoutine(w.EndOfFrameAfterDestroy(Ref<SceneObject>(victim)));
    Frames(1);
    EXPECT_EQ(rec.Names().back(), "victim gone");  // end of frame comes after destruction
}

TEST_F(RoutineTest, StoppingAllFromInsideARoutineEndsTheOthers) {
    auto& w = NewWaiter();
    w.StartRoutine(w.StopOthersAfter(1.5f, "first"));
    Seconds(0.5f);
    w.StartRoutine(w.StopOthersAfter(1.5f, "second"));
    Seconds(3.f);
    // "first" is due at 1.5 s and "second" at 0.5 + 1.5 = 2 s, so the second is stopped before it
    // records; the routine that asks for the stop is not cut off by it.
    EXPECT_EQ(rec.Names(), (std::vector<std::string>{"first", "first continues to its end"}));
    EXPECT_EQ(RoutineRunner::Count(), 0u);
}

TEST_F(RoutineTest, DestroyedComponentsRoutinesEnd) {
    auto& w = NewWaiter();
    w.StartRoutine(w.WaitThen(1.f, "never"));
    Destroy(&w.Object());
    Seconds(2.f);
    EXPECT_TRUE(rec.Entries().empty());
    EXPECT_EQ(RoutineRunner::Count(), 0u);
}

TEST_F(RoutineTest, WaitsStartedAfterOthersEndedOrAfterFramesWithoutAnyStillResume) {
    auto& w = NewWaiter();
    w.StartRoutine(w.WaitThen(0.5f, "short"));
    w.StartRoutine(w.WaitThen(1.f, "long"));
    Seconds(2.f);  // the long wait goes on alone once the short one ended
    Frames(10);    // nothing waits
    w.StartRoutine(w.FrameByFrame());
    auto& victim = Make("victim");
    w.StartRoutine(w.EndOfFrameAfterDestroy(Ref<SceneObject>(victim)));
    // Frame 1 gives the second tick and, at its end, the victim; frame 2 gives the third tick;
    // frame 3 lets FrameByFrame return from its last wait, so the count reaches 0.
    Frames(3);
    EXPECT_EQ(rec.Names(), (std::vector<std::string>{"short", "long", "tick", "tick", "victim gone", "tick"}));
    EXPECT_DOUBLE_EQ(rec.TimeOf("long"), 1.0);
    EXPECT_EQ(RoutineRunner::Count(), 0u);
}
