#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TestSupport.h"
#include "platform/core/Time.h"
#include "spells/RuneGuide.h"

using testing_support::FrameTest;

namespace {
struct ArrowCase {
    const char* name;
    float frameSeconds;
    int frames;
};

class RuneGuideArrowTest : public FrameTest, public ::testing::WithParamInterface<ArrowCase> {};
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
