/*
 * Plays finger strokes through the touch layer and the frame loop and checks what the detector
 * reports for them. SetUp puts a shape and a detector on one scene object and subscribes handlers
 * that log reports by name; Draw feeds in a list of screen points, and the tests read the log, the
 * last rate and the detector's record of the last stroke. Where an exact verdict is needed,
 * StrokeMatcher is called directly with the same points and settings and the two answers are
 * compared. The touch layer is static state, so it is reset before and after a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "StrokeTraces.h"
#include "TestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/StrokeDetector.h"
#include "platform/input/StrokeShape.h"
#include "platform/input/TouchInput.h"

using engine::Finger;
using engine::StrokeDetector;
using engine::StrokeShape;
using engine::TouchInput;
using namespace stroke_traces;

namespace {

// Four segments, so Along with n points a segment gives 4n + 1 points: 41 for n = 10, 121 for n =
// 30.
const Points W_SHAPE{{-1.f, 1.f}, {-0.5f, -1.f}, {0.f, 1.f}, {0.5f, -1.f}, {1.f, 1.f}};

// A duel screen: a stroke shape showing the triangle and a detector judging against it, with
// the touch layer in the frame loop. Strokes are drawn one recorded point per frame.
class StrokeDetectorTest : public testing_support::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        TouchInput::Reset();
        engine::Engine::Hooks hooks;
        // Touches reach the detector by way of this hook, so a press, move or release made by a
        // test takes effect only once a frame is run.
        hooks.input = [] { TouchInput::Process(); };
        engine::Engine::Install(std::move(hooks));

        engine::SceneObject& screen = Make("Duel screen");
        shape = &screen.AddComponent<StrokeShape>();
        shape->SetPoints(std::make_shared<StrokeShape::PointList>(TRIANGLE));
        detector = &screen.AddComponent<StrokeDetector>();
        detector->shape = shape;
        // Only these three settings are pinned; direction, part share and the rest keep the
        // defaults of StrokeSettings.
        detector->settings.distanceTolerance = 0.1f;
        detector->settings.errorAllowance = 0.1f;
        detector->settings.minimumPointCount = 8;
        // The handlers capture the fixture, so their subscriptions are kept in _subs and dropped
        // in TearDown while the detector's scene is still there.
        _subs.push_back(detector->OnDetected.Subscribe([this](const Finger& f, float rate) {
            events.Record("detected");
            lastRate = rate;
            lastPointCount = f.RecordedPoints().size();
        }));
        _subs.push_back(detector->OnNotDetected.Subscribe([this](const Finger&, float value) {
            events.Record("not detected");
            lastRate = value;
        }));
    }
    void TearDown() override {
        // Takes things down in the reverse order of SetUp: the handlers first, so that nothing
        // reports into the fixture while touches and scene go away.
        _subs.clear();
        TouchInput::Reset();
        FrameTest::TearDown();
    }

    // Presses at the first point, moves through the others one frame each, lifts at the last.
    // Returns the frame number of the lift.
    long Draw(const Points& screen, std::int64_t id = 1) {
        // The list must not be empty, since front() and back() are read unconditionally. A single
        // point makes a tap: the loop below does not run, and press and release fall on the same
        // spot.
        TouchInput::Press(id, screen.front());
        Frames(1);
        // Stops one short of the end, because the last point is delivered by the release itself. A
        // stroke of n points (two or more) therefore takes n frames: one press, n - 2 moves, one
        // lift.
        for (std::size_t i = 1; i + 1 < screen.size(); ++i) {
            TouchInput::Move(id, screen[i]);
            Frames(1);
        }
        TouchInput::Release(id, screen.back());
        Frames(1);
        return engine::Time::FrameCount();
    }

    // Both components belong to the scene object made in SetUp; these are plain pointers and
    // dangle once the component is destroyed.
    StrokeShape* shape = nullptr;
    StrokeDetector* detector = nullptr;
    testing_support::EventRecorder events;
    // Lies outside the 0..1 range of a rate, so a check for 0 or 1 cannot pass unless a report has
    // come in.
    float lastRate = -1.f;
    std::size_t lastPointCount = 0;

private:
    std::vector<engine::Subscription> _subs;
};

TEST_F(StrokeDetectorTest, ATracedShapeIsDetectedInTheFrameTheFingerLifts) {
    long detectedFrame = -1;
    // Declared after detectedFrame, so it is released first at the end of the test and the handler
    // never writes to a local that is gone.
    auto sub =
        detector->OnDetected.Subscribe([&](const Finger&, float) { detectedFrame = engine::Time::FrameCount(); });
    const Points trace = ToScreen(Along(TRIANGLE, 30));
    const long liftFrame = Draw(trace);
    EXPECT_EQ(events.Names(), std::vector<std::string>{"detected"});
    EXPECT_EQ(detectedFrame, liftFrame);
    EXPECT_FLOAT_EQ(lastRate, 1.f);
    EXPECT_EQ(lastPointCount, trace.size());  // every step is longer than the recording distance
}

TEST_F(StrokeDetectorTest, AClearMissOfAtLeast21PointsIsNotDetectedAndAShorterOneIsSilent) {
    Draw(ToScreen(Along(W_SHAPE, 10)));  // 41 points
    EXPECT_EQ(events.Names(), std::vector<std::string>{"not detected"});
    EXPECT_EQ(lastRate, 0.f);
    events.Clear();
    // The same w cut from 41 points to 20, one fewer than a rejection needs. The match is just as
    // bad, but the outcome is silence instead of a "not detected".
    Draw(Thinned(ToScreen(Along(W_SHAPE, 10)), 20));
    EXPECT_TRUE(events.Entries().empty());
    Draw({{100.f, 100.f}});  // a tap
    EXPECT_TRUE(events.Entries().empty());
}

TEST_F(StrokeDetectorTest, ListensOnlyWhileEnabled) {
    detector->SetEnabled(false);
    Draw(ToScreen(Along(TRIANGLE, 30)));
    EXPECT_TRUE(events.Entries().empty());
    detector->SetEnabled(true);
    // The same stroke as before. A count of one, not two, also shows that the stroke drawn while
    // disabled was not kept and reported late.
    Draw(ToScreen(Along(TRIANGLE, 30)));
    EXPECT_EQ(events.CountOf("detected"), 1u);
}

TEST_F(StrokeDetectorTest, AnEmptyOrMissingShapeMatchesNothingAndReportsNothing) {
    // Three ways of having no shape are tried in turn: an empty list, a null list and a destroyed
    // component. The strokes are long enough that a real shape would give a report either way, so
    // silence can only come from the missing shape.
    shape->SetPoints(std::make_shared<StrokeShape::PointList>());  // between casts
    Draw(ToScreen(Along(TRIANGLE, 30)));
    Draw(ToScreen(Along(W_SHAPE, 10)));
    shape->SetPoints(nullptr);
    Draw(ToScreen(Along(TRIANGLE, 30)));
    // Real points are put back before the component is destroyed, so that the last silence is due
    // to the missing component and not to the null list.
    shape->SetPoints(std::make_shared<StrokeShape::PointList>(TRIANGLE));
    SceneRef().Destroy(*shape);
    Frames(1);
    Draw(ToScreen(Along(TRIANGLE, 30)));
    EXPECT_TRUE(events.Entries().empty());
}

TEST_F(StrokeDetectorTest, TheShapeHoldsTheGivenListItselfAndJudgesItsCurrentPoints) {
    auto spellPoints = std::make_shared<StrokeShape::PointList>(W_SHAPE);
    const auto before = shape->Version();
    shape->SetPoints(spellPoints);
    shape->Redraw();
    // Compares the pointers, not the points: the shape shares the caller's list, so a later edit
    // of that list is seen by the shape.
    EXPECT_EQ(shape->Points().get(), spellPoints.get());
    // Setting the points and redrawing together count as one new version, not two.
    EXPECT_EQ(shape->Version(), before + 1);
    Draw(ToScreen(Along(TRIANGLE, 30)));
    Draw(ToScreen(Along(W_SHAPE, 30)));
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"not detected", "detected"}));
}

TEST_F(StrokeDetectorTest, ASecondFingerDoesNotCountUnlessTheFilterAllowsIt) {
    TouchInput::Press(9, {10.f, 10.f});  // a finger resting on the screen
    Frames(1);
    Draw(ToScreen(Along(TRIANGLE, 30)), 1);
    EXPECT_TRUE(events.Entries().empty());
    // Finger 9 is still down, so the next stroke again comes from a second finger; only the filter
    // has changed. A new id keeps it apart from the stroke before.
    detector->fingerFilter.firstFingerOnly = false;
    Draw(ToScreen(Along(TRIANGLE, 30)), 2);
    EXPECT_EQ(events.CountOf("detected"), 1u);
}

TEST_F(StrokeDetectorTest, AHandlerMayClearTheShapeOrDisableTheDetectorWhileItReports) {
    auto sub = detector->OnDetected.Subscribe([this](const Finger&, float) {
        shape->SetPoints(std::make_shared<StrokeShape::PointList>());
        shape->Redraw();
        detector->SetEnabled(false);
    });
    Draw(ToScreen(Along(TRIANGLE, 30)));
    EXPECT_EQ(events.CountOf("detected"), 1u);
    EXPECT_TRUE(shape->Points()->empty());
    // The handler switched the detector off. Without switching it on again, the silence of the
    // second stroke would prove nothing about the cleared shape.
    detector->SetEnabled(true);
    Draw(ToScreen(Along(TRIANGLE, 30)));
    EXPECT_EQ(events.CountOf("detected"), 1u);  // the cleared shape matches nothing
}

TEST_F(StrokeDetectorTest, ACopyTakesTheSettingsAndTheShapeButNotTheListeners) {
    detector->settings.errorAllowance = 0.25f;
    const auto copy = detector->Clone();
    auto* copied = dynamic_cast<StrokeDetector*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->settings.errorAllowance, 0.25f);
    // The copy refers to the very same shape component, whereas a copied shape, checked below,
    // gets a list of its own with equal points.
    EXPECT_EQ(copied->shape.Get(), shape);
    EXPECT_TRUE(copied->OnDetected.Empty());
    EXPECT_TRUE(copied->OnNotDetected.Empty());

    const auto shapeCopy = shape->Clone();
    auto* copiedShape = dynamic_cast<StrokeShape*>(shapeCopy.get());
    ASSERT_NE(copiedShape, nullptr);
    EXPECT_EQ(*copiedShape->Points(), *shape->Points());
    EXPECT_NE(copiedShape->Points().get(), shape->Points().get());
}

}  // namespace

TEST_F(StrokeDetectorTest, KeepsTheLastStrokeAndWhyItFailed) {
    Draw(ToScreen(Reversed(Along(TRIANGLE, 20))));
    EXPECT_EQ(events.Names(), std::vector<std::string>{"not detected"});
    EXPECT_EQ(detector->LastJudgement().failure, engine::StrokeFailure::WrongDirection);
    // Three sides of 20 steps and the starting point make 61: a failed stroke is kept whole.
    EXPECT_EQ(detector->LastStroke().size(), 61u);
}

TEST_F(StrokeDetectorTest, APassIsRefusedWhenARivalOfTheSetFitsClearlyBetter) {
    // A w traced well passes as a w with a lower middle peak, until the exact w is among the
    // rivals and takes the pass away.
    const Points blunt{{-1.f, 1.f}, {-0.5f, -1.f}, {0.f, 0.2f}, {0.5f, -1.f}, {1.f, 1.f}};
    shape->SetPoints(std::make_shared<StrokeShape::PointList>(blunt));
    const Points stroke = ToScreen(Along(W_SHAPE, 20));
    Draw(stroke);
    EXPECT_EQ(events.Names(), std::vector<std::string>{"detected"});
    // The set may include the shape shown. Here blunt is both shown and listed, and the exact w
    // beats it for the same stroke.
    detector->SetRivals({blunt, W_SHAPE});
    Draw(stroke);
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"detected", "not detected"}));
    EXPECT_EQ(detector->LastJudgement().failure, engine::StrokeFailure::DifferentShape);
}

TEST_F(StrokeDetectorTest, TheLastTraceLiesOverTheShapeTheStrokeWasJudgedAgainst) {
    // A triangle with a bump beyond the tolerance: the trace shows it over the triangle, even
    // once the shape shown has been replaced (and made ready) by the next spell.
    Points bumped = Along(TRIANGLE, 20);
    for (std::size_t i = 8; i < 12; ++i) bumped[i].y += 0.4f;
    Draw(ToScreen(bumped));
    // Worked out before the shape is replaced, so it stays the yardstick for both comparisons.
    const auto expected = engine::StrokeMatcher::Trace(detector->LastStroke(), TRIANGLE, detector->settings);
    // An ASSERT in this lambda leaves only the lambda, but that is enough to keep the loop from
    // indexing past a shorter trace.
    auto same = [&](const std::vector<engine::StrokeMatcher::TracePoint>& trace) {
        ASSERT_EQ(trace.size(), expected.size());
        for (std::size_t i = 0; i < trace.size(); ++i) {
            EXPECT_EQ(trace[i].at, expected[i].at) << i;
            EXPECT_EQ(trace[i].beyond, expected[i].beyond) << i;
        }
    };
    same(detector->LastTrace());
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const auto& p) { return p.beyond; }));
    // Judging another stroke by hand against the new shape must leave the trace of the last drawn
    // stroke alone.
    shape->SetPoints(std::make_shared<StrokeShape::PointList>(W_SHAPE));
    (void)detector->Judge(ToScreen(Along(W_SHAPE, 20)));
    same(detector->LastTrace());
}

TEST_F(StrokeDetectorTest, ShapesShownAgainOrChangedInPlaceAreJudgedAsTheyAreNow) {
    // Back and forth between more shapes than it keeps ready, and the held list edited in
    // place: every judgement is the one of the points shown at that moment.
    const Points stroke = ToScreen(Along(TRIANGLE, 20));
    // The matcher gets the points directly and keeps nothing between calls here, so its answer is
    // the reference for whatever the detector has stored.
    auto expectJudgedAgainst = [&](const Points& points, const std::string& step) {
        const auto want = engine::StrokeMatcher::Judge(stroke, points, detector->settings);
        const auto got = detector->Judge(stroke);
        EXPECT_EQ(got.outcome, want.outcome) << step;
        EXPECT_EQ(got.successRate, want.successRate) << step;
        EXPECT_EQ(got.failure, want.failure) << step;
    };
    std::vector<Points> shapes{TRIANGLE, W_SHAPE};
    for (int i = 1; i <= 20; ++i) {
        Points leaning = TRIANGLE;
        // Moves only the first corner, by 0.05 up to 1.0, which gives 20 distinct shapes that
        // differ by little; with the two above there are 22.
        leaning[0].x += 0.05f * static_cast<float>(i);
        shapes.push_back(leaning);
    }
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // A fresh list each time. The allocator may hand out an address used by an earlier
            // list, so the address alone cannot tell which shape is shown.
            shape->SetPoints(std::make_shared<StrokeShape::PointList>(shapes[i]));
            expectJudgedAgainst(shapes[i], "round " + std::to_string(round) + ", shape " + std::to_string(i));
        }
    // The list is then edited without a call to SetPoints or Redraw, so only its contents show
    // that the shape has changed.
    auto held = std::make_shared<StrokeShape::PointList>(TRIANGLE);
    shape->SetPoints(held);
    EXPECT_EQ(detector->Judge(stroke).outcome, engine::StrokeOutcome::Detected);
    *held = W_SHAPE;
    EXPECT_NE(detector->Judge(stroke).outcome, engine::StrokeOutcome::Detected);
    expectJudgedAgainst(W_SHAPE, "the held list edited");
}

TEST_F(StrokeDetectorTest, StrokesDrawnOneAfterAnotherAreEachJudgedAsIfAlone) {
    // Each lift is judged in what the one before left behind: long and short strokes, turned
    // ones (judged turned back), another shape, one running on past its start, in turn. Every judgement and
    // trace must be the one of that stroke judged on its own.
    auto turned = [](Points points, float degrees) {
        // A rotation about the origin: at 8 degrees (1, 0) goes to about (0.99, 0.14). The points
        // come in by value, so the caller's list stays as it was.
        const float c = std::cos(degrees * 3.14159265f / 180.f), s = std::sin(degrees * 3.14159265f / 180.f);
        for (glm::vec2& p : points) p = glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y);
        return points;
    };
    // Round the triangle and on down its first side by `share` of it.
    auto runOn = [](int perSegment, float wobble, float share) {
        Points points = Along(TRIANGLE, perSegment, wobble);
        // Adds perSegment points spread over `share` of the first side: with 20 and 0.7 the 61
        // points become 81, the last one 0.7 of the way along.
        for (int k = 1; k <= perSegment; ++k)
            points.push_back(TRIANGLE[0] + (TRIANGLE[1] - TRIANGLE[0]) * (share * float(k) / float(perSegment)));
        return points;
    };
    // The order matters: shorter strokes follow longer ones and plain ones follow turned ones, so
    // leftovers of the stroke before would show.
    const std::vector<std::pair<std::string, Points>> strokes{
        {"turned, long", turned(Along(TRIANGLE, 30, 0.05f), 8.f)},
        {"another shape, which no turn of its own makes the triangle", Along(W_SHAPE, 15)},
        {"turned the other way, shorter", turned(Along(TRIANGLE, 12, 0.03f), -6.f)},
        {"running on past its start", runOn(20, 0.03f, 0.7f)},
        {"running on again", runOn(16, 0.04f, 0.6f)},
        {"short", Thinned(Along(TRIANGLE, 20), 12)},
        {"turned a little, long", turned(Along(TRIANGLE, 25, 0.04f), 4.f)},
        {"clean", Along(TRIANGLE, 20)},
    };
    for (const auto& [name, points] : strokes) {
        const Points screen = ToScreen(points);
        Draw(screen);
        // Judges the points the detector recorded, not those sent, so a point dropped in recording
        // cannot cause a difference.
        const auto alone = engine::StrokeMatcher::Judge(detector->LastStroke(), TRIANGLE, detector->settings);
        const auto judged = detector->LastJudgement();
        EXPECT_EQ(judged.outcome, alone.outcome) << name;
        EXPECT_EQ(judged.successRate, alone.successRate) << name;
        EXPECT_EQ(judged.failure, alone.failure) << name;
        const auto trace = detector->LastTrace();
        const auto traceAlone = engine::StrokeMatcher::Trace(detector->LastStroke(), TRIANGLE, detector->settings);
        ASSERT_EQ(trace.size(), traceAlone.size()) << name;
        for (std::size_t i = 0; i < trace.size(); ++i) {
            EXPECT_EQ(trace[i].at, traceAlone[i].at) << name << ", point " << i;
            EXPECT_EQ(trace[i].beyond, traceAlone[i].beyond) << name << ", point " << i;
        }
    }
}
