#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/TouchInput.h"
#include "spells/RuneGuide.h"

using testing_support::FrameTest;

namespace {
struct ArrowCase {
    const char* name;
    float frameSeconds;
    int frames;
};

class RuneGuideArrowTest : public FrameTest, public ::testing::WithParamInterface<ArrowCase> {};
class RuneGuideTest : public FrameTest {};
}  // namespace

// The arrow runs along the rune once every ARROW_SECONDS and starts over at its start; a
// frame longer than a run wraps it as often as it takes. On a straight rune of length 1 the
// arrow's tip sits exactly at the share of the run gone by.
TEST_P(RuneGuideArrowTest, TheArrowStartsOverEveryRunAndItsTipIsThePartOfTheRunGoneBy) {
    const ArrowCase& c = GetParam();
    engine::SceneObject& rune = Make("Rune");
    auto& shape = rune.AddComponent<engine::StrokeShape>();
    shape.SetPoints(std::make_shared<engine::StrokeShape::PointList>(
        engine::StrokeShape::PointList{glm::vec2(0.f, 0.f), glm::vec2(1.f, 0.f)}));
    auto& arrow = Make("Arrow", &rune).AddComponent<engine::LineStrip>();
    auto& guide = rune.AddComponent<RuneGuide>();
    guide._shape = shape;
    guide._arrow = arrow;

    float clock = 0.f;
    int startsOver = 0;
    for (int i = 0; i < c.frames; ++i) {
        Frames(1, c.frameSeconds);
        const float was = clock;
        clock = std::fmod(clock + engine::Time::DeltaTime(), RuneGuide::ARROW_SECONDS);
        if (clock < was) ++startsOver;
        ASSERT_EQ(arrow.VertexCount(), 3);
        ASSERT_EQ(arrow.Vertices()[1].x, clock / RuneGuide::ARROW_SECONDS) << "frame " << i;
    }
    EXPECT_GT(startsOver, 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, RuneGuideArrowTest,
                         ::testing::Values(ArrowCase{"Sixtieths", 1.f / 60.f, 400},
                                           ArrowCase{"Thirtieths", 1.f / 30.f, 200},
                                           ArrowCase{"AboveHalfARun", 0.9f, 12}, ArrowCase{"ARunAndMore", 2.5f, 12},
                                           ArrowCase{"SeveralRuns", 7.3f, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// The arrow's head points the way the rune is drawn on the part where its tip is, on every
// part of a rune with turns, and again on the next rune once that one is shown.
TEST_F(RuneGuideTest, TheArrowHeadPointsAlongThePartOfTheRuneItIsOn) {
    using Points = engine::StrokeShape::PointList;
    engine::SceneObject& rune = Make("Rune");
    auto& shape = rune.AddComponent<engine::StrokeShape>();
    auto& arrow = Make("Arrow", &rune).AddComponent<engine::LineStrip>();
    auto& guide = rune.AddComponent<RuneGuide>();
    guide._shape = shape;
    guide._arrow = arrow;
    const Points runes[] = {
        {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}},
        {{0.f, 0.f}, {0.f, -1.f}, {-1.f, -2.f}},
    };
    for (const Points& points : runes) {
        shape.SetPoints(std::make_shared<Points>(points));
        shape.Redraw();  // as the game does with each new rune
        int checked = 0;
        for (int frame = 0; frame < 100; ++frame) {
            Frames(1, 1.f / 60.f);
            ASSERT_EQ(arrow.VertexCount(), 3);
            const glm::vec2 tip(arrow.Vertices()[1]);
            const glm::vec2 back = 0.5f * (glm::vec2(arrow.Vertices()[0]) + glm::vec2(arrow.Vertices()[2]));
            const glm::vec2 pointing = glm::normalize(tip - back);
            for (std::size_t i = 1; i < points.size(); ++i) {
                const glm::vec2 a = points[i - 1], b = points[i];
                const float along = glm::dot(tip - a, b - a) / glm::dot(b - a, b - a);
                const glm::vec2 off = a + along * (b - a) - tip;
                if (along < 0.05f || along > 0.95f || glm::dot(off, off) > 1e-10f) continue;  // not on this part
                const glm::vec2 drawn = glm::normalize(b - a);
                EXPECT_NEAR(pointing.x, drawn.x, 1e-4f) << "frame " << frame << ", part " << i;
                EXPECT_NEAR(pointing.y, drawn.y, 1e-4f) << "frame " << frame << ", part " << i;
                ++checked;
            }
        }
        EXPECT_GT(checked, 50);
    }
}

// After each judged stroke the player's trace shows over the rune: line strips that run through
// every point of the detector's trace in order, one strip for each run of points on the same
// side of the tolerance (coloured by it), each joined to the next at their meeting point. The
// next stroke's trace replaces the one before, whatever their lengths.
TEST_F(RuneGuideTest, TheTraceShownAfterAStrokeRunsThroughEveryPointOfItInRunsByTheTolerance) {
    using engine::TouchInput;
    TouchInput::Reset();
    engine::Engine::Hooks hooks;
    hooks.input = [] { TouchInput::Process(); };
    engine::Engine::Install(std::move(hooks));

    engine::SceneObject& rune = Make("Rune");
    rune.SetActive(false);  // enabled once wired, as a scene's parts are
    auto& shape = rune.AddComponent<engine::StrokeShape>();
    const engine::StrokeShape::PointList zigzag{{-1.f, 1.f}, {-0.5f, -1.f}, {0.f, 1.f}, {0.5f, -1.f}, {1.f, 1.f}};
    shape.SetPoints(std::make_shared<engine::StrokeShape::PointList>(zigzag));
    auto& detector = rune.AddComponent<engine::StrokeDetector>();
    detector.shape = shape;
    engine::SceneObject& space = Make("Trace space", &rune);
    auto& guide = rune.AddComponent<RuneGuide>();
    guide._detector = detector;
    guide._traceSpace = space;
    rune.SetActive(true);

    std::int64_t id = 0;
    for (const int perSegment : {30, 12, 20}) {
        // The zigzag drawn with a wobble that strays beyond the tolerance in places.
        std::vector<glm::vec2> stroke;
        for (std::size_t i = 0; i + 1 < zigzag.size(); ++i)
            for (int k = 0; k < perSegment; ++k) {
                const float t = float(k) / float(perSegment);
                const glm::vec2 p = zigzag[i] + (zigzag[i + 1] - zigzag[i]) * t;
                stroke.push_back({540.f + 200.f * (p.x + 0.25f * std::sin(9.f * t)), 960.f - 200.f * p.y});
            }
        stroke.push_back({540.f + 200.f, 960.f - 200.f});
        TouchInput::Press(++id, stroke.front());
        TouchInput::MoveAlong(id, stroke);
        TouchInput::Release(id, stroke.back());
        Frames(1);

        const auto trace = detector.LastTrace();
        ASSERT_GT(trace.size(), 20u);
        std::vector<glm::vec3> shown;
        int runs = 0, beyond = 0;
        glm::vec4 lastColour(-1.f);
        for (std::size_t c = 0; c < space.ChildCount(); ++c) {
            const engine::SceneObject* run = space.Child(c);
            if (!run->ActiveSelf()) continue;
            const auto* line = run->GetComponent<engine::LineStrip>();
            ASSERT_NE(line, nullptr);
            const auto& vertices = line->Vertices();
            ASSERT_GE(vertices.size(), 2u);
            if (!shown.empty()) {
                EXPECT_EQ(vertices.front(), shown.back()) << "run " << runs << " starts where the one before ends";
                EXPECT_NE(line->color, lastColour) << "run " << runs;
                shown.pop_back();
            }
            const std::size_t first = shown.size();
            shown.insert(shown.end(), vertices.begin(), vertices.end());
            ASSERT_LE(shown.size(), trace.size());
            for (std::size_t k = first; k + 1 < shown.size(); ++k)
                EXPECT_EQ(trace[k].beyond, trace[first].beyond) << "point " << k;
            beyond += trace[first].beyond;
            lastColour = line->color;
            ++runs;
        }
        ASSERT_EQ(shown.size(), trace.size()) << perSegment;
        for (std::size_t k = 0; k < trace.size(); ++k) EXPECT_EQ(shown[k], glm::vec3(trace[k].at, 0.f)) << k;
        EXPECT_GT(beyond, 0);
        EXPECT_GT(runs, 2);
    }
    TouchInput::Reset();
}
