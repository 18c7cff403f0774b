/*
 * Checks the touch layer by queuing presses, moves and lifts, running one frame, and comparing the
 * finger events raised with an expected list. The fixture's handlers turn each event into a line
 * of text while the frame is processed, so a comparison covers order, repeats and recorded point
 * counts at once. The trace of the finger that lifted last is kept separately for checks on exact
 * positions. The touch layer's state is static and shared by the tests, so the fixture resets it
 * before and after each one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/input/FingerFilter.h"
#include "platform/input/TouchInput.h"

using engine::Finger;
using engine::FingerFilter;
using engine::TouchInput;

namespace {

// Records the finger events as "down 1", "update 1 (3 points)", "up 1 (3 points)".
class TouchInputTest : public ::testing::Test {
protected:
    // Reset comes first because it also drops handlers; run after the subscriptions, it would
    // leave the log empty. These handlers are added before a test's own, which the nested frame
    // test relies on for the order of its lines.
    void SetUp() override {
        TouchInput::Reset();
        _subs.push_back(TouchInput::OnFingerDown.Subscribe([this](const Finger& f) { Note("down", f); }));
        _subs.push_back(TouchInput::OnFingerUpdate.Subscribe([this](const Finger& f) { Note("update", f); }));
        _subs.push_back(TouchInput::OnFingerUp.Subscribe([this](const Finger& f) {
            Note("up", f);
            // Stored in the fixture so that a test can compare the trace after the frame has ended
            // and the finger is gone.
            lastUp = f.RecordedPoints();
        }));
    }
    // The handlers capture this fixture, so they must be gone before it is destroyed; the next
    // test gets a fresh one.
    void TearDown() override {
        _subs.clear();
        TouchInput::Reset();
    }
    // The point count is written for down events too, and always with the plural, so expected
    // lines read "down 1 (1 points)".
    void Note(const char* what, const Finger& f) {
        log.push_back(std::string(what) + " " + std::to_string(f.Id()) + " (" +
                      std::to_string(f.RecordedPoints().size()) + " points)");
    }
    // Clears the log first, so the result holds this frame's events alone. A handler that needs a
    // nested frame must call Process itself, since calling this would wipe the lines of the outer
    // frame.
    std::vector<std::string> Frame() {
        log.clear();
        TouchInput::Process();
        return log;
    }

    std::vector<std::string> log;
    std::vector<glm::vec2> lastUp;

private:
    std::vector<engine::Subscription> _subs;
};

using Log = std::vector<std::string>;

TEST_F(TouchInputTest, RecordsAPointEachTimeTheFingerHasMovedTheRecordingDistance) {
    EXPECT_FLOAT_EQ(TouchInput::RecordingDistance(), 4.8f);  // 0.03 inch at 160 dpi
    TouchInput::Press(1, {100.f, 100.f});
    TouchInput::Move(1, {103.f, 100.f});  // 3 px from the last recorded point: not yet
    // 4.7 px from the last recorded point, just under the 4.8 needed.
    TouchInput::Move(1, {104.7f, 100.f});
    TouchInput::Move(1, {105.f, 100.f});  // 5 px: recorded
    TouchInput::Move(1, {108.f, 100.f});  // 3 px from 105: not yet
    TouchInput::Move(1, {105.f, 104.f});  // back near the last recorded point: not either
    // The lift position counts as well: 5 px from 105, so it becomes the third point.
    TouchInput::Release(1, {110.f, 100.f});
    Frame();
    const std::vector<glm::vec2> expected{{100.f, 100.f}, {105.f, 100.f}, {110.f, 100.f}};
    EXPECT_EQ(lastUp, expected);
}

TEST_F(TouchInputTest, RecordingDistanceScalesWithTheScreenDensity) {
    TouchInput::SetScreenDensity(3.f);
    EXPECT_FLOAT_EQ(TouchInput::RecordingDistance(), 14.4f);
    TouchInput::SetScreenDensity(0.f);  // ignored
    TouchInput::SetScreenDensity(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(TouchInput::ScreenDensity(), 3.f);
    TouchInput::Press(1, {0.f, 0.f});
    // Steps of 1 px add up because distance is measured from the last recorded point, not the last
    // position: 15 is the first whole step past 14.4, then 30. The lift at 30 adds no duplicate.
    for (int x = 1; x <= 30; ++x) TouchInput::Move(1, {float(x), 0.f});
    TouchInput::Release(1, {30.f, 0.f});
    Frame();
    EXPECT_EQ(lastUp.size(), 3u);  // 0, 15, 30
}

TEST_F(TouchInputTest, EventsComeDownThenUpdatesThenUpWithinAFrame) {
    TouchInput::Press(1, {0.f, 0.f});
    TouchInput::Move(1, {10.f, 0.f});
    TouchInput::Press(2, {50.f, 50.f});
    TouchInput::Release(1, {20.f, 0.f});
    // Down events show only the press point, although finger 1's move and lift were queued in the
    // same frame. Its update already counts all three positions (0, 10 and 20), and a lifted
    // finger still gets that update before its up.
    EXPECT_EQ(Frame(), (Log{"down 1 (1 points)", "down 2 (1 points)", "update 1 (3 points)", "update 2 (1 points)",
                            "up 1 (3 points)"}));
    EXPECT_EQ(Frame(), (Log{"update 2 (1 points)"}));  // a finger that stays updates every frame
    TouchInput::Move(2, {60.f, 50.f});
    EXPECT_EQ(Frame(), (Log{"update 2 (2 points)"}));
    TouchInput::Release(2, {60.f, 50.f});
    EXPECT_EQ(Frame(), (Log{"update 2 (2 points)", "up 2 (2 points)"}));
    EXPECT_EQ(Frame(), Log{});
    EXPECT_EQ(TouchInput::FingerCount(), 0u);
}

TEST_F(TouchInputTest, NothingHappensBeforeTheFrameProcessesTheQueue) {
    TouchInput::Press(1, {0.f, 0.f});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(TouchInput::FindFinger(1), nullptr);
    Frame();
    // An assertion that stops the test, because the next line dereferences the result.
    ASSERT_NE(TouchInput::FindFinger(1), nullptr);
    EXPECT_TRUE(TouchInput::FindFinger(1)->IsDown());
}

TEST_F(TouchInputTest, ATouchAfterALiftInTheSameFrameIsANewFingerInTheNextFrame) {
    TouchInput::Press(7, {0.f, 0.f});
    TouchInput::Move(7, {10.f, 0.f});
    TouchInput::Release(7, {10.f, 0.f});
    TouchInput::Press(7, {300.f, 300.f});
    // The second press shares the id of a finger that has not finished its up event, so it is held
    // back whole and none of its position leaks into the first trace.
    EXPECT_EQ(Frame(), (Log{"down 7 (1 points)", "update 7 (2 points)", "up 7 (2 points)"}));
    EXPECT_EQ(Frame(), (Log{"down 7 (1 points)", "update 7 (1 points)"}));
    EXPECT_EQ(TouchInput::FindFinger(7)->StartScreenPosition(), glm::vec2(300.f, 300.f));
}

TEST_F(TouchInputTest, WhatAHandlerQueuesWaitsForTheNextFrame) {
    auto sub = TouchInput::OnFingerDown.Subscribe([](const Finger& f) {
        // The id check stops finger 2's own down event from queuing another press.
        if (f.Id() == 1) TouchInput::Press(2, {5.f, 5.f});
    });
    TouchInput::Press(1, {0.f, 0.f});
    EXPECT_EQ(Frame(), (Log{"down 1 (1 points)", "update 1 (1 points)"}));
    EXPECT_EQ(Frame(), (Log{"down 2 (1 points)", "update 1 (1 points)", "update 2 (1 points)"}));
}

TEST_F(TouchInputTest, StrayAndNonFiniteInputIsIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TouchInput::Move(5, {1.f, 1.f});     // never pressed
    TouchInput::Release(6, {1.f, 1.f});  // never pressed
    TouchInput::Press(8, {nan, 0.f});
    EXPECT_EQ(Frame(), Log{});
    TouchInput::Press(1, {0.f, 0.f});
    TouchInput::Move(1, {nan, 50.f});
    TouchInput::Move(1, {std::numeric_limits<float>::infinity(), 0.f});
    TouchInput::Press(1, {10.f, 0.f});   // already down: a move
    TouchInput::Release(1, {nan, nan});  // lifts where it was
    glm::vec2 liftedAt(-1.f);
    // Declared after the variable it captures by reference, so it is destroyed before it.
    auto sub = TouchInput::OnFingerUp.Subscribe([&](const Finger& f) { liftedAt = f.ScreenPosition(); });
    // Two points: the press at 0 and the repeated press at 10, taken as a move. The non-finite
    // moves and lift add none.
    EXPECT_EQ(Frame(), (Log{"down 1 (1 points)", "update 1 (2 points)", "up 1 (2 points)"}));
    EXPECT_EQ(lastUp.back(), glm::vec2(10.f, 0.f));
    EXPECT_EQ(liftedAt, glm::vec2(10.f, 0.f));
}

TEST_F(TouchInputTest, FingersKnowWhetherTheyCameFirstAndWhereTheyStarted) {
    FingerFilter filter;  // defaults: the lone drawing finger only
    std::vector<bool> accepted;
    auto sub = TouchInput::OnFingerDown.Subscribe([&](const Finger& f) { accepted.push_back(filter.Accepts(f)); });
    TouchInput::Press(1, {0.f, 0.f});
    TouchInput::Press(2, {9.f, 9.f});
    Frame();
    TouchInput::Release(1, {0.f, 0.f});
    Frame();
    TouchInput::Press(3, {9.f, 9.f});  // finger 2 still touches
    Frame();
    TouchInput::Release(2, {0.f, 0.f});
    TouchInput::Release(3, {0.f, 0.f});
    Frame();
    TouchInput::Press(4, {9.f, 9.f}, /*startedOverInterface=*/true);
    Frame();
    // In order: finger 1 is alone; finger 2 joins it; finger 3 lands while 2 still touches; finger
    // 4 is alone but began over the interface.
    EXPECT_EQ(accepted, (std::vector<bool>{true, false, false, false}));
    // The index starts again from 0 once no finger is left, so finger 4 is refused for where it
    // started and not for its order.
    EXPECT_EQ(TouchInput::FindFinger(4)->Index(), 0);
    EXPECT_TRUE(TouchInput::FindFinger(4)->StartedOverInterface());

    FingerFilter anyFinger{false, false};
    EXPECT_TRUE(anyFinger.Accepts(*TouchInput::FindFinger(4)));
}

TEST_F(TouchInputTest, EachTouchAfterALiftStartsAfresh) {
    // Long traces over the interface with two fingers, lifted; the next touches know only
    // themselves: their own points, start, order and where they began.
    TouchInput::Press(1, {0.f, 0.f}, /*startedOverInterface=*/true);
    TouchInput::Press(2, {500.f, 0.f}, /*startedOverInterface=*/true);
    // Each step of 10 px exceeds the recording distance, giving 40 points plus the press, 41 for
    // each finger.
    for (int i = 1; i <= 40; ++i) {
        TouchInput::Move(1, {10.f * float(i), 0.f});
        TouchInput::Move(2, {500.f, 10.f * float(i)});
    }
    Frame();
    TouchInput::Release(1, {400.f, 0.f});
    TouchInput::Release(2, {500.f, 400.f});
    EXPECT_EQ(Frame(), (Log{"update 1 (41 points)", "update 2 (41 points)", "up 1 (41 points)", "up 2 (41 points)"}));
    TouchInput::Press(3, {7.f, 8.f});
    TouchInput::Move(3, {7.f, 20.f});
    TouchInput::Press(4, {70.f, 80.f});
    EXPECT_EQ(Frame(), (Log{"down 3 (1 points)", "down 4 (1 points)", "update 3 (2 points)", "update 4 (1 points)"}));
    const Finger* third = TouchInput::FindFinger(3);
    const Finger* fourth = TouchInput::FindFinger(4);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(fourth, nullptr);
    // Two fingers down together must not share one object, or their traces would mix.
    EXPECT_NE(third, fourth);
    EXPECT_EQ(third->RecordedPoints(), (std::vector<glm::vec2>{{7.f, 8.f}, {7.f, 20.f}}));
    EXPECT_EQ(fourth->RecordedPoints(), (std::vector<glm::vec2>{{70.f, 80.f}}));
    EXPECT_EQ(third->StartScreenPosition(), glm::vec2(7.f, 8.f));
    EXPECT_EQ(fourth->ScreenPosition(), glm::vec2(70.f, 80.f));
    EXPECT_EQ(third->Index(), 0);
    EXPECT_EQ(fourth->Index(), 1);
    EXPECT_TRUE(third->IsDown());
    EXPECT_FALSE(third->StartedOverInterface());
    EXPECT_FALSE(fourth->StartedOverInterface());
    TouchInput::Release(3, {7.f, 20.f});
    Frame();
    EXPECT_EQ(lastUp, (std::vector<glm::vec2>{{7.f, 8.f}, {7.f, 20.f}}));
}

TEST_F(TouchInputTest, MovesAlongAStretchAreTheMovesOneByOne) {
    // Through the recording distance and back, with a position that is not finite among them.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // From the press at 0, the point at 5 is recorded, 9 is only 4 px further, (5, 1) is 1 px
    // away, and 20 is recorded: three points in all.
    const std::vector<glm::vec2> stretch{{3.f, 0.f}, {5.f, 0.f}, {nan, 1.f}, {9.f, 0.f}, {5.f, 1.f}, {20.f, 0.f}};
    std::vector<std::vector<glm::vec2>> traces;
    for (const bool atOnce : {false, true}) {
        TouchInput::Press(1, {0.f, 0.f});
        // The press gets a frame of its own, so the next frame's log holds just the update.
        Frame();
        if (atOnce) {
            TouchInput::MoveAlong(1, stretch);
        } else {
            for (const glm::vec2& p : stretch) TouchInput::Move(1, p);
        }
        TouchInput::MoveAlong(2, stretch);  // not down: nothing
        EXPECT_EQ(Frame(), (Log{"update 1 (3 points)"}));
        EXPECT_EQ(TouchInput::FindFinger(1)->ScreenPosition(), glm::vec2(20.f, 0.f));
        TouchInput::Release(1, {20.f, 0.f});
        Frame();
        traces.push_back(lastUp);
    }
    EXPECT_EQ(traces[0], traces[1]);
}

TEST_F(TouchInputTest, ResetForgetsFingersQueueAndHandlers) {
    TouchInput::SetScreenDensity(2.f);
    TouchInput::Press(1, {0.f, 0.f});
    Frame();
    // Left in the queue on purpose, so that Reset has a pending press to drop as well as a finger
    // that is down.
    TouchInput::Press(2, {0.f, 0.f});
    TouchInput::Reset();
    EXPECT_EQ(TouchInput::FingerCount(), 0u);
    EXPECT_FLOAT_EQ(TouchInput::ScreenDensity(), 1.f);
    EXPECT_TRUE(TouchInput::OnFingerUp.Empty());
    EXPECT_EQ(Frame(), Log{});
}

}  // namespace

TEST_F(TouchInputTest, IdleFramesRaiseNothingAndAFingerHeldStillUpdatesInEachFrame) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), Log{});
    TouchInput::Press(4, {0.f, 0.f});
    EXPECT_EQ(Frame(), (Log{"down 4 (1 points)", "update 4 (1 points)"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), (Log{"update 4 (1 points)"}));
    TouchInput::Release(4, {0.f, 0.f});
    EXPECT_EQ(Frame(), (Log{"update 4 (1 points)", "up 4 (1 points)"}));
    EXPECT_EQ(Frame(), Log{});
    TouchInput::Press(5, {1.f, 1.f});
    EXPECT_EQ(Frame(), (Log{"down 5 (1 points)", "update 5 (1 points)"}));
}

// A handler may run the touch layer again (a frame within a frame): the inner frame applies
// what was queued since and raises its own events in the middle of the outer one, which then
// goes on with its own fingers and lifts as if nothing had happened.
TEST_F(TouchInputTest, AHandlerRunningTheTouchLayerAgainLeavesTheOuterFrameWhole) {
    TouchInput::Press(1, {0.f, 0.f});
    TouchInput::Press(2, {100.f, 0.f});
    Frame();
    bool inner = false;
    auto sub = TouchInput::OnFingerUpdate.Subscribe([&](const Finger& f) {
        // Without the flag, the inner frame's own update of finger 1 would start another frame,
        // and so on without end. It is set before Process for that reason.
        if (f.Id() != 1 || inner) return;
        inner = true;
        log.push_back("inner frame");
        TouchInput::Press(3, {200.f, 0.f});
        TouchInput::Move(1, {20.f, 0.f});
        // Process is called directly to keep the outer frame's lines in the log. Finger 1 moves
        // from 10 to 20 here, hence its 3 points inside the inner frame.
        TouchInput::Process();
        log.push_back("inner frame done");
    });
    TouchInput::Move(1, {10.f, 0.f});
    TouchInput::Move(2, {110.f, 0.f});
    TouchInput::Release(2, {120.f, 0.f});
    // Finger 2, lifted in the outer frame, is still down when the inner one runs.
    EXPECT_EQ(Frame(), (Log{"update 1 (2 points)", "inner frame", "down 3 (1 points)", "update 1 (3 points)",
                            "update 2 (3 points)", "update 3 (1 points)", "inner frame done", "update 2 (3 points)",
                            "up 2 (3 points)"}));
    // Finger 3, pressed in the inner frame, lives on as an ordinary finger, and finger 2's lift
    // was raised just once.
    EXPECT_EQ(Frame(), (Log{"update 1 (3 points)", "update 3 (1 points)"}));
}
