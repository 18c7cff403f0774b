/*
 * Checks the stroke matcher as a plain function: a stroke, a shape and settings go in and a
 * judgement comes out, with no engine or touch layer running. Many strokes are made by walking
 * along a shape and then wobbling, turning, leaning, reversing or thinning the result, so the
 * right verdict is known beforehand. A table of cases pins down the outcomes; further tests cover
 * the arithmetic of the rate, odd numbers, rivals, failure reasons, recognition within a set and
 * the trace. Early tests build on TestSettings, while many later ones take a default
 * StrokeSettings and can move when a default is retuned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "StrokeTraces.h"
#include "platform/input/StrokeMatcher.h"

using engine::StrokeDirection;
using engine::StrokeFailure;
using engine::StrokeJudgement;
using engine::StrokeMatcher;
using engine::StrokeOutcome;
using engine::StrokeSettings;
using namespace stroke_traces;

namespace {

// Settings of the tests' own, so the cases do not move when the tuned defaults do.
StrokeSettings TestSettings() {
    StrokeSettings s;
    s.distanceTolerance = 0.1f;
    s.errorAllowance = 0.1f;
    s.minimumPointCount = 8;
    // A share of 1 asks for the whole shape; WithParts lowers it so that a short stroke of a part
    // may pass.
    s.partShare = 1.f;
    s.direction = StrokeDirection::AsDrawn;
    return s;
}

StrokeSettings With(StrokeDirection direction) {
    StrokeSettings s = TestSettings();
    s.direction = direction;
    return s;
}

StrokeSettings WithParts(float share) {
    StrokeSettings s = TestSettings();
    s.partShare = share;
    return s;
}

// Perfect and Partial are both detections and differ in the rate: 1, or strictly between 0 and 1.
// Rejected is a reported failure, Nothing is no verdict at all; both have a rate of 0.
enum class Expect { Perfect, Partial, Rejected, Nothing };

struct Case {
    std::string name;
    Points stroke;  // screen pixels
    Points shape;
    Expect expect;
    // Comes last and has a default, so a row of the table can leave it out.
    StrokeSettings settings = TestSettings();
};

// Lets GoogleTest print the case's name when it fails instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

const Points W_SHAPE{{-1.f, 1.f}, {-0.5f, -1.f}, {0.f, 1.f}, {0.5f, -1.f}, {1.f, 1.f}};
// This line and the next have no extent along one axis. A finger's wobble across them must not be
// stretched to fill a box, so they get cases of their own.
const Points LINE_ACROSS{{-1.f, 0.f}, {1.f, 0.f}};
const Points LINE_DOWN{{0.f, 1.f}, {0.f, -1.f}};

// A horizontal stroke from left to right that wobbles up and down by up to 30 px.
Points WobblyHorizontal(bool leftToRight) {
    Points p;
    // 61 points, 8 px apart, run from x = 100 to 580; the wobble of 30 px is about 6 % of that
    // length.
    for (int i = 0; i <= 60; ++i) p.push_back({100.f + 8.f * float(i), 500.f + 30.f * std::sin(0.7f * float(i))});
    return leftToRight ? p : Reversed(p);
}

Points WobblyDownwards() {
    Points p;
    // Screen y grows downwards while shape y grows upwards, so rising y here matches LINE_DOWN,
    // which goes from 1 to -1.
    for (int i = 0; i <= 60; ++i) p.push_back({300.f + 25.f * std::sin(0.9f * float(i)), 100.f + 8.f * float(i)});
    return p;
}

std::vector<Case> Cases() {
    // Three sides of 30 steps give 91 points, with the corners at 0, 30, 60 and 90. One row below
    // builds its shape from just those points.
    const Points trace = Along(TRIANGLE, 30);
    const Points farOff = ToScreen(Along(W_SHAPE, 30));
    // Two of the three sides, cut to 15 points: above the minimum of 8, but below the 21 that a
    // rejection needs. So a failure gives Nothing, not Rejected.
    const Points twoSides = Thinned(ToScreen(Along({TRIANGLE[0], TRIANGLE[1], TRIANGLE[2]}, 30)), 15);
    // Limits are tested from both sides: 21 and 20 points for a rejection, 8 and 7 for the minimum
    // count. The last three rows show that a part passes only if parts are allowed and the stroke
    // is short; the same two sides drawn with 61 points are rejected.
    return {
        {"perfect trace", ToScreen(trace), TRIANGLE, Expect::Perfect},
        {"trace within the tolerance everywhere", ToScreen(Along(TRIANGLE, 30, 0.05f)), TRIANGLE, Expect::Perfect},
        {"trace beyond the tolerance in places", ToScreen(Along(TRIANGLE, 30, 0.3f)), TRIANGLE, Expect::Partial},
        {"far off, 61 points", Thinned(farOff, 61), TRIANGLE, Expect::Rejected},
        {"far off, 21 points", Thinned(farOff, 21), TRIANGLE, Expect::Rejected},
        {"far off, 20 points", Thinned(farOff, 20), TRIANGLE, Expect::Nothing},
        {"perfect but below the minimum point count", Thinned(ToScreen(trace), 7), TRIANGLE, Expect::Nothing},
        {"perfect at the minimum point count",
         ToScreen(Thinned(trace, 8)),
         {trace[0], trace[30], trace[60], trace[90]},
         Expect::Perfect},
        {"empty shape", ToScreen(trace), {}, Expect::Nothing},
        {"one-point shape", ToScreen(trace), {{0.f, 0.f}}, Expect::Nothing},
        {"shape of equal points", ToScreen(trace), {{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}}, Expect::Nothing},
        {"small and far from the centre", ToScreen(trace, glm::vec2(15.f), {40.f, 30.f}), TRIANGLE, Expect::Perfect},
        {"huge", ToScreen(trace, glm::vec2(5000.f), {-2000.f, 9000.f}), TRIANGLE, Expect::Perfect},
        {"stretched three to one", ToScreen(trace, {600.f, 200.f}), TRIANGLE, Expect::Perfect},
        {"flat shape, wobbly stroke across", WobblyHorizontal(true), LINE_ACROSS, Expect::Perfect},
        {"flat shape, wobbly stroke downwards", WobblyDownwards(), LINE_DOWN, Expect::Perfect},
        {"flat shape drawn backwards", WobblyHorizontal(false), LINE_ACROSS, Expect::Rejected},
        {"flat shape drawn backwards, either way", WobblyHorizontal(false), LINE_ACROSS, Expect::Perfect,
         With(StrokeDirection::EitherWay)},
        {"flat stroke against a shape that is not", WobblyHorizontal(true), TRIANGLE, Expect::Rejected},
        {"hook drawn backwards", ToScreen(Reversed(Along(HOOK, 30))), HOOK, Expect::Rejected},
        {"hook drawn backwards, either way", ToScreen(Reversed(Along(HOOK, 30))), HOOK, Expect::Perfect,
         With(StrokeDirection::EitherWay)},
        {"short stroke of a part, parts allowed", twoSides, TRIANGLE, Expect::Perfect, WithParts(0.5f)},
        {"short stroke of a part, whole shape only", twoSides, TRIANGLE, Expect::Nothing},
        {"long stroke of a part, parts allowed", ToScreen(Along({TRIANGLE[0], TRIANGLE[1], TRIANGLE[2]}, 30)), TRIANGLE,
         Expect::Rejected, WithParts(0.5f)},
    };
}

class StrokeContract : public ::testing::TestWithParam<Case> {};

// Runs once for each row of Cases and checks outcome and rate together, since a rate above 0
// belongs to a detection only.
TEST_P(StrokeContract, JudgesAsTheGameExpects) {
    const Case& c = GetParam();
    const StrokeJudgement j = StrokeMatcher::Judge(c.stroke, c.shape, c.settings);
    switch (c.expect) {
        case Expect::Perfect:
            EXPECT_EQ(j.outcome, StrokeOutcome::Detected);
            EXPECT_FLOAT_EQ(j.successRate, 1.f);
            break;
        case Expect::Partial:
            EXPECT_EQ(j.outcome, StrokeOutcome::Detected);
            EXPECT_GT(j.successRate, 0.f);
            EXPECT_LT(j.successRate, 1.f);
            break;
        case Expect::Rejected:
            EXPECT_EQ(j.outcome, StrokeOutcome::Rejected);
            EXPECT_EQ(j.successRate, 0.f);
            break;
        case Expect::Nothing:
            EXPECT_EQ(j.outcome, StrokeOutcome::Nothing);
            EXPECT_EQ(j.successRate, 0.f);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StrokeContract, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "far off, 61 points" becomes "far_off__61_points". Names that
                             // differ only in punctuation would collide, and the names must be
                             // unique.
                             std::string n;
                             for (char ch : info.param.name)
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

TEST(StrokeMatcher, RateFallsAsTheWobbleGrows) {
    // Starting from 1 makes the first wobble, already twice the tolerance, cost something too.
    float previous = 1.f;
    for (float wobble : {0.2f, 0.26f, 0.32f, 0.38f}) {
        const auto j = StrokeMatcher::Judge(ToScreen(Along(TRIANGLE, 30, wobble)), TRIANGLE, TestSettings());
        // A rejected stroke has a rate of 0, which would also count as falling; this stops the
        // test before such a rate could pass for a success.
        ASSERT_EQ(j.outcome, StrokeOutcome::Detected) << wobble;
        EXPECT_LT(j.successRate, previous) << wobble;
        previous = j.successRate;
    }
}

TEST(StrokeMatcher, RateFallsLinearlyWithTheDeviationOverTheAllowance) {
    const Points stroke = ToScreen(Along(TRIANGLE, 30, 0.3f));
    StrokeSettings narrow = TestSettings();
    StrokeSettings wide = narrow;
    // With a deviation of 0.04, say, an allowance of 0.1 gives a rate of 0.6 and one of 0.2 gives
    // 0.8: the loss drops from 0.4 to 0.2.
    wide.errorAllowance = 2.f * narrow.errorAllowance;
    const float rNarrow = StrokeMatcher::Judge(stroke, TRIANGLE, narrow).successRate;
    const float rWide = StrokeMatcher::Judge(stroke, TRIANGLE, wide).successRate;
    // The rate does not go below 0, and once it stops there the linear relation no longer holds,
    // so the stroke must be one that passes.
    ASSERT_GT(rNarrow, 0.f);
    // 1 - rate is the deviation over the allowance: twice the allowance, half the loss.
    EXPECT_NEAR(1.f - rWide, 0.5f * (1.f - rNarrow), 1e-5f);
    const float deviation =
        StrokeMatcher::Deviation(StrokeMatcher::Stroke(stroke), StrokeMatcher::Shape(TRIANGLE), narrow);
    EXPECT_NEAR(rNarrow, 1.f - deviation / narrow.errorAllowance, 1e-5f);
}

TEST(StrokeMatcher, SeparatesTheShapeFromOthers) {
    // A fair trace must score best against its own shape among shapes that share its box.
    const Points stroke = ToScreen(Along(TRIANGLE, 30, 0.15f));
    // The comparison below is strict, so this rate must be above 0 as well: a stroke that failed
    // its own shape could not beat the others.
    const float own = StrokeMatcher::Judge(stroke, TRIANGLE, TestSettings()).successRate;
    // The reversed triangle has the same outline and differs only in the way it is run, so
    // direction alone has to separate it.
    for (const Points& other : {W_SHAPE, HOOK, Reversed(TRIANGLE)})
        EXPECT_LT(StrokeMatcher::Judge(stroke, other, TestSettings()).successRate, own);
}

// A trace leaning as handwriting does: each point pushed sideways by lean x its height.
Points Leaning(const Points& shape, float lean) {
    // With a lean of 0.2 a point at height 1 moves 0.2 to the right and one at height -1 moves 0.2
    // to the left. Heights stay the same, so level lines stay level.
    Points out = Along(shape, 30);
    for (glm::vec2& p : out) p.x += lean * p.y;
    return ToScreen(out);
}

TEST(StrokeMatcher, LeanIsForgivenOnlyOnUprightShapes) {
    // The long side stands upright at x = 0.5 and both arms are level, so a lean tilts nothing but
    // the upright.
    const Points bracket{{-0.5f, 1.f}, {0.5f, 1.f}, {0.5f, -1.f}, {-0.5f, -1.f}};
    for (float lean : {0.2f, -0.2f}) {
        SCOPED_TRACE(lean);
        // A bracket is built on an upright line: its lean is undone and the trace is perfect.
        EXPECT_FLOAT_EQ(StrokeMatcher::Judge(Leaning(bracket, lean), bracket, TestSettings()).successRate, 1.f);
    }
    // A triangle's sides lean by design; leaning them (beyond what the turn allowance forgives
    // as a turned hand) makes another shape.
    for (float lean : {0.4f, -0.4f}) {
        SCOPED_TRACE(lean);
        EXPECT_LT(StrokeMatcher::Judge(Leaning(TRIANGLE, lean), TRIANGLE, TestSettings()).successRate, 1.f);
    }
    // A lean beyond the largest that is undone still costs.
    const float far = StrokeMatcher::Judge(Leaning(bracket, 0.8f), bracket, TestSettings()).successRate;
    EXPECT_LT(far, 1.f);
}

// Strokes and shapes that no finger draws: judging them must neither fail nor give a rate
// outside 0..1, and Rejected needs 21 usable points.
struct OddCase {
    const char* name;
    Points stroke;
    Points shape;
    StrokeOutcome expect;
};

TEST(StrokeMatcher, OddCoordinatesNeverBreakIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::numeric_limits<float>::max();
    const Points trace = ToScreen(Along(TRIANGLE, 30));
    Points withNaN = trace;
    // Two of 91 points are unusable. The case below expects them to be passed over and the rest to
    // be judged as usual.
    withNaN[10] = {nan, 3.f};
    withNaN[20] = {inf, -inf};
    Points withOutlier = trace;
    // Unlike NaN or infinity this is a finite number, so the point counts as part of the stroke
    // and ruins the match.
    withOutlier[45] = {1e30f, -1e30f};
    // For odd shapes the line runs between non-finite and merely extreme: a NaN or infinity in the
    // shape gives Nothing, while huge or tiny finite shapes are still judged. The row with
    // extremes of both signs has exactly 21 points, just enough for a rejection, and the
    // difference of its coordinates overflows a float.
    const std::vector<OddCase> cases{
        {"only NaN", Points(30, glm::vec2(nan)), TRIANGLE, StrokeOutcome::Nothing},
        {"a few non-finite points among good ones", withNaN, TRIANGLE, StrokeOutcome::Detected},
        {"one point far away", withOutlier, TRIANGLE, StrokeOutcome::Rejected},
        {"all points equal", Points(30, glm::vec2(5.f, 5.f)), TRIANGLE, StrokeOutcome::Rejected},
        {"all points equal, short", Points(12, glm::vec2(5.f, 5.f)), TRIANGLE, StrokeOutcome::Nothing},
        {"largest floats", ToScreen(Along(TRIANGLE, 30), glm::vec2(big / 4.f), glm::vec2(0.f)), TRIANGLE,
         StrokeOutcome::Detected},
        {"extremes of both signs",
         {{-big, -big}, {big, big},  {-big, big}, {big, -big},  {0.f, 0.f},  {-big, 0.f}, {big, 0.f},
          {0.f, big},   {0.f, -big}, {1.f, 1.f},  {-big, -big}, {big, big},  {-big, big}, {big, -big},
          {0.f, 0.f},   {-big, 0.f}, {big, 0.f},  {0.f, big},   {0.f, -big}, {1.f, 1.f},  {2.f, 2.f}},
         TRIANGLE,
         StrokeOutcome::Rejected},
        {"shape with NaN", trace, {{0.f, 0.f}, {nan, 1.f}, {1.f, 1.f}}, StrokeOutcome::Nothing},
        {"shape with infinity", trace, {{0.f, 0.f}, {inf, 1.f}, {1.f, 1.f}}, StrokeOutcome::Nothing},
        {"shape of largest floats", trace, {{-big, big}, {big, -big}, {big, big}}, StrokeOutcome::Rejected},
        {"shape of tiny extent", trace, {{0.f, 0.f}, {1e-30f, 0.f}, {1e-30f, 1e-30f}}, StrokeOutcome::Rejected},
        {"shape of many points", trace, Along(TRIANGLE, 2000), StrokeOutcome::Detected},
        {"empty stroke", {}, TRIANGLE, StrokeOutcome::Nothing},
    };
    for (const OddCase& c : cases) {
        const StrokeJudgement j = StrokeMatcher::Judge(c.stroke, c.shape, TestSettings());
        EXPECT_EQ(j.outcome, c.expect) << c.name;
        // A NaN rate fails this too, because comparisons with NaN are false.
        EXPECT_TRUE(j.successRate >= 0.f && j.successRate <= 1.f) << c.name;
    }
}

TEST(StrokeMatcher, OddSettingsNeverBreakIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Points trace = ToScreen(Along(TRIANGLE, 30, 0.2f));
    // Goes through all 60 combinations of 4 tolerances, 5 allowances and 3 minimum counts. No
    // particular verdict is expected, only a rate in range that agrees with the outcome.
    for (float tolerance : {nan, -1.f, 0.f, 1e30f}) {
        for (float allowance : {nan, -1.f, 0.f, 1e-9f, std::numeric_limits<float>::infinity()}) {
            for (int minimum : {-5, 0, 1000}) {
                StrokeSettings s = TestSettings();
                s.distanceTolerance = tolerance;
                s.errorAllowance = allowance;
                s.minimumPointCount = minimum;
                s.partShare = nan;
                const StrokeJudgement j = StrokeMatcher::Judge(trace, TRIANGLE, s);
                EXPECT_TRUE(j.successRate >= 0.f && j.successRate <= 1.f);
                // One equality checks both directions: no detection with a rate of 0, and no rate
                // above 0 without a detection.
                EXPECT_EQ(j.outcome == StrokeOutcome::Detected, j.successRate > 0.f);
            }
        }
    }
}

TEST(StrokeMatcher, RandomStrokesKeepTheOutcomeRules) {
    // The fixed seed repeats the same strokes on every run with a given standard library; the
    // distributions may give other values with another one.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> coordinate(-500.f, 500.f);
    // Lengths from 0 to 40 fall on both sides of the 21-point limit. Taken modulo 8 for the shapes
    // below, they give 0 to 7 points, so empty and one-point shapes turn up as well.
    std::uniform_int_distribution<int> length(0, 40);
    StrokeSettings settings = TestSettings();
    settings.partShare = 0.3f;
    for (int round = 0; round < 500; ++round) {
        Points stroke(std::size_t(length(rng)));
        for (auto& p : stroke) p = {coordinate(rng), coordinate(rng)};
        Points shape(std::size_t(length(rng) % 8));
        for (auto& p : shape) p = {coordinate(rng), coordinate(rng)};
        const StrokeJudgement j = StrokeMatcher::Judge(stroke, shape, settings);
        ASSERT_TRUE(j.successRate >= 0.f && j.successRate <= 1.f);
        ASSERT_EQ(j.outcome == StrokeOutcome::Detected, j.successRate > 0.f);
        // Checked in this direction only: a rejection implies at least 21 points, but a stroke
        // that long may also pass, or give Nothing if the shape is unusable.
        if (j.outcome == StrokeOutcome::Rejected) {
            ASSERT_GE(stroke.size(), 21u);
        }
        if (shape.size() < 2) {
            ASSERT_EQ(j.outcome, StrokeOutcome::Nothing);
        } else if (stroke.size() >= 21) {
            ASSERT_NE(j.outcome, StrokeOutcome::Nothing);  // a shape of random points always has extent
        }
    }
}

TEST(StrokeMatcher, PreparedAndDirectJudgementsAgree) {
    const Points stroke = ToScreen(Along(TRIANGLE, 30, 0.25f));
    // Prepared once and used for all the shapes, so the test would also notice a judgement that
    // depended on the one before it. The rates must be equal to the last bit, not just close.
    const StrokeMatcher::Stroke prepared(stroke);
    for (const Points& shape : {TRIANGLE, HOOK, W_SHAPE, LINE_ACROSS}) {
        const auto direct = StrokeMatcher::Judge(stroke, shape, TestSettings());
        const auto again = StrokeMatcher::Judge(prepared, StrokeMatcher::Shape(shape), TestSettings());
        EXPECT_EQ(direct.outcome, again.outcome);
        EXPECT_EQ(direct.successRate, again.successRate);
    }
}

}  // namespace

namespace {

// Shapes of the stroke set that people confuse once a stroke is stretched onto a shape's box.
const Points SQUARE_BRACKET{{0.42f, 1.f}, {0.02f, 1.f}, {0.06f, 0.f}, {0.5f, 0.f}};
// The point at (0.02, 0.48) is the brace's middle spike, the one detail that a square bracket
// lacks.
const Points CURLY_BRACE{{0.33f, 1.f},  {0.2f, 0.98f},  {0.11f, 0.92f}, {0.08f, 0.82f}, {0.1f, 0.71f},
                         {0.13f, 0.62f}, {0.12f, 0.54f}, {0.02f, 0.48f}, {0.11f, 0.42f}, {0.13f, 0.32f},
                         {0.11f, 0.2f},  {0.13f, 0.09f}, {0.2f, 0.02f},  {0.36f, 0.f}};
// The end, (0.02, 0.73), lies slightly beside the start, (0, 0.73): the outline closes as a person
// would close it, not exactly.
const Points RECTANGLE{{0.f, 0.73f}, {0.02f, 0.f}, {1.f, 0.02f}, {0.97f, 0.73f}, {0.02f, 0.73f}};
const Points V_SHAPE{{0.f, 0.88f}, {0.44f, 0.f}, {0.88f, 1.f}};
// The first arm is only 0.38 high against 1 for the second; in V_SHAPE the arms are 0.88 and 1.
// That difference is what keeps the two apart.
const Points CHECK{{0.f, 0.38f}, {0.37f, 0.f}, {0.56f, 0.42f}, {0.75f, 0.74f}, {0.95f, 1.f}};

Points Circle() {
    Points p;
    // 25 points in 24 steps, the last one back at the first but for rounding. The start at 1.7
    // radians is just left of the top, near (0.39, 0.93), and with y upwards the circle runs
    // anticlockwise.
    for (int i = 0; i <= 24; ++i) {
        const float a = 1.7f + 6.2831853f * float(i) / 24.f;
        p.push_back({0.45f + 0.43f * std::cos(a), 0.47f + 0.46f * std::sin(a)});
    }
    return p;
}

// The shape turned by `degrees` about its box's centre.
Points Turned(const Points& shape, float degrees) {
    // The box grows from the first point, so the shape must have at least one. The centre is that
    // of the box, not the mean of the points: (0.44, 0.5) for V_SHAPE.
    glm::vec2 lo = shape[0], hi = shape[0];
    for (const glm::vec2& p : shape) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const glm::vec2 c = 0.5f * (lo + hi);
    const float a = degrees * 3.14159265f / 180.f;
    Points out;
    for (const glm::vec2& p : shape) {
        const glm::vec2 d = p - c;
        out.push_back(c + glm::vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)));
    }
    return out;
}

// A person's trace of a shape: 20 points a segment, wobbling by 2 % of the box, 400 px tall.
Points Traced(const Points& shape) { return ToScreen(Along(shape, 20, 0.02f), glm::vec2(400.f)); }

}  // namespace

TEST(StrokeMatcher, ATurnedHandIsForgivenUpToAboutTenDegrees) {
    const StrokeSettings game;  // the detector's own settings
    for (const Points* shape : {&TRIANGLE, &V_SHAPE, &RECTANGLE}) {
        for (float degrees : {10.f, -10.f}) {
            SCOPED_TRACE(degrees);
            // The turn is applied to the shape before it is traced, and the upright original is
            // what the stroke is judged against.
            const StrokeJudgement j = StrokeMatcher::Judge(Traced(Turned(*shape, degrees)), *shape, game);
            EXPECT_EQ(j.outcome, StrokeOutcome::Detected);
            EXPECT_GT(j.successRate, 0.9f);
        }
        // Far beyond the allowance the turn costs.
        const StrokeJudgement far = StrokeMatcher::Judge(Traced(Turned(*shape, 35.f)), *shape, game);
        // Holds whether the stroke is rejected, with a rate of 0, or passes poorly; only a good
        // rate would be wrong.
        EXPECT_LT(far.successRate, 0.5f);
    }
    // The limit: a v turned into a check (its first arm shortened) is no v, turned any way,
    // when the game's set holds the check too.
    const std::vector<StrokeMatcher::Shape> set{StrokeMatcher::Shape(V_SHAPE), StrokeMatcher::Shape(CHECK)};
    for (float degrees : {0.f, 10.f, -10.f}) {
        SCOPED_TRACE(degrees);
        const StrokeMatcher::Stroke check(Traced(Turned(CHECK, degrees)));
        // The same set, which contains the shown v itself, is used for both strokes. It has to
        // take the pass away from the check and leave it with the v.
        EXPECT_EQ(StrokeMatcher::Judge(check, StrokeMatcher::Shape(V_SHAPE), game, set).outcome,
                  StrokeOutcome::Rejected);
        const StrokeMatcher::Stroke v(Traced(Turned(V_SHAPE, degrees)));
        EXPECT_EQ(StrokeMatcher::Judge(v, StrokeMatcher::Shape(V_SHAPE), game, set).outcome, StrokeOutcome::Detected);
    }
}

// Pairs that differ in a detail: with the rest of the set as rivals, each passes as itself and
// not as the other.
struct ConfusablePair {
    // Used as the test's name suffix, so it may hold only letters, digits and underscores.
    const char* name;
    Points drawn;
    Points shown;
};

std::ostream& operator<<(std::ostream& os, const ConfusablePair& c) { return os << c.name; }

class ConfusablePairs : public ::testing::TestWithParam<ConfusablePair> {};

TEST_P(ConfusablePairs, AStrokeOfOneDoesNotPassAsTheOther) {
    const ConfusablePair& c = GetParam();
    // Holds both shapes of every pair, so the shape actually drawn is always among the rivals when
    // the other one is shown.
    const std::vector<StrokeMatcher::Shape> set{StrokeMatcher::Shape(SQUARE_BRACKET), StrokeMatcher::Shape(CURLY_BRACE),
                                                StrokeMatcher::Shape(RECTANGLE),      StrokeMatcher::Shape(Circle()),
                                                StrokeMatcher::Shape(V_SHAPE),        StrokeMatcher::Shape(CHECK)};
    const StrokeSettings game;
    const StrokeMatcher::Stroke stroke(Traced(c.drawn));
    const StrokeJudgement own = StrokeMatcher::Judge(stroke, StrokeMatcher::Shape(c.drawn), game, set);
    // Checked first because a matcher that refused everything would satisfy the second half on its
    // own.
    EXPECT_EQ(own.outcome, StrokeOutcome::Detected);
    const StrokeJudgement other = StrokeMatcher::Judge(stroke, StrokeMatcher::Shape(c.shown), game, set);
    EXPECT_EQ(other.outcome, StrokeOutcome::Rejected);
    // The reason matters as well: a rejection for size or direction would mean that the shapes
    // were not really told apart.
    EXPECT_EQ(other.failure, StrokeFailure::DifferentShape);
}

// Each of the three pairs is listed both ways round, as being refused as the other need not work
// equally well in both directions.
INSTANTIATE_TEST_SUITE_P(Fixtures, ConfusablePairs,
                         ::testing::Values(ConfusablePair{"bracket_shown_a_brace", SQUARE_BRACKET, CURLY_BRACE},
                                           ConfusablePair{"brace_shown_a_bracket", CURLY_BRACE, SQUARE_BRACKET},
                                           ConfusablePair{"rectangle_shown_a_circle", RECTANGLE, Circle()},
                                           ConfusablePair{"circle_shown_a_rectangle", Circle(), RECTANGLE},
                                           ConfusablePair{"v_shown_a_check", V_SHAPE, CHECK},
                                           ConfusablePair{"check_shown_a_v", CHECK, V_SHAPE}),
                         [](const auto& info) { return std::string(info.param.name); });

// A square bracket as people often draw it, its upright bowing out at the middle. Stretched
// onto a brace's box it lies close to the brace all along, but it has no middle point.
const Points BOWED_BRACKET{{0.42f, 1.f}, {0.02f, 1.f}, {0.f, 0.5f}, {0.06f, 0.f}, {0.5f, 0.f}};

TEST(StrokeMatcher, AStrokeLackingTheShapesSpikeDoesNotMatchIt) {
    const StrokeSettings game;
    struct Spiked {
        const char* name;
        Points stroke;
        Points shown;
        StrokeSettings settings;
        StrokeOutcome expect;
    };
    // Without rivals. A line with a narrow notch, and a tolerance the notch fits in: a straight
    // stroke lies within it all along and lacks nothing.
    const Points notched{{0.f, 0.f}, {0.45f, 0.f}, {0.5f, 0.05f}, {0.55f, 0.f}, {1.f, 0.f}};
    StrokeSettings loose = game;
    // The notch is 0.05 high, well inside 0.25, so a straight stroke stays near it all along.
    loose.distanceTolerance = 0.25f;
    const Spiked cases[] = {
        {"a bowed bracket shown a brace", Traced(BOWED_BRACKET), CURLY_BRACE, game, StrokeOutcome::Rejected},
        {"the bowed bracket shown a bracket", Traced(BOWED_BRACKET), SQUARE_BRACKET, game, StrokeOutcome::Detected},
        {"a brace with its point", Traced(CURLY_BRACE), CURLY_BRACE, game, StrokeOutcome::Detected},
        {"straight within the tolerance of a notch", ToScreen(Along({{0.f, 0.f}, {1.f, 0.f}}, 40)), notched, loose,
         StrokeOutcome::Detected},
    };
    for (const Spiked& c : cases) {
        SCOPED_TRACE(c.name);
        const StrokeJudgement j = StrokeMatcher::Judge(c.stroke, c.shown, c.settings);
        EXPECT_EQ(j.outcome, c.expect);
        // Compares the points themselves, which picks out the last row: there a pass is not
        // enough, the rate must be perfect.
        if (c.shown == notched) {
            EXPECT_FLOAT_EQ(j.successRate, 1.f);
        }
    }
}

// The closed shape drawn on past its start, through its next `more` points again.
Points RunOn(const Points& closed, int more) {
    Points p = closed;
    // Starts at index 1 because the closed shape already ends where index 0 lies. `more` must be
    // less than the number of points. With the triangle and 1, its four points are followed by the
    // second corner again.
    for (int i = 1; i <= more; ++i) p.push_back(closed[std::size_t(i)]);
    return p;
}

TEST(StrokeMatcher, AClosedShapeDrawnOnPastItsStartStillPasses) {
    const StrokeSettings game;
    const std::vector<StrokeMatcher::Shape> set{StrokeMatcher::Shape(RECTANGLE), StrokeMatcher::Shape(Circle()),
                                                StrokeMatcher::Shape(TRIANGLE)};
    // Along the first side again, and a quarter of the way round the circle.
    const Points triangle = RunOn(TRIANGLE, 1), rectangle = RunOn(RECTANGLE, 1), circle = RunOn(Circle(), 6);
    // Each pair holds the overrun stroke's outline and the shape as shown. Six of the circle's 24
    // steps make its quarter turn, judged separately below without a demand on the rate.
    for (const auto& [drawn, shown] : {std::pair{&triangle, &TRIANGLE}, {&rectangle, &RECTANGLE}}) {
        const StrokeJudgement j = StrokeMatcher::Judge(StrokeMatcher::Stroke(Traced(*drawn)),
                                                       StrokeMatcher::Shape(*shown), game, set);
        EXPECT_EQ(j.outcome, StrokeOutcome::Detected);
        // A bare pass would not do: running on along a whole side must cost less than a tenth of
        // the rate.
        EXPECT_GT(j.successRate, 0.9f);
    }
    const StrokeMatcher::Stroke round(Traced(circle));
    EXPECT_EQ(StrokeMatcher::Judge(round, StrokeMatcher::Shape(Circle()), game, set).outcome, StrokeOutcome::Detected);
    // The overrun must not be forgiven so freely that the circle then passes as another closed
    // shape.
    EXPECT_EQ(StrokeMatcher::Judge(round, StrokeMatcher::Shape(RECTANGLE), game, set).outcome, StrokeOutcome::Rejected);
}

TEST(StrokeMatcher, AFailedStrokeSaysWhy) {
    const StrokeSettings game;
    struct Reason {
        const char* name;
        Points stroke;
        StrokeFailure expect;
    };
    // The two w rows have the same points and differ only in scale, 30 against 300, so size alone
    // decides which reason is given.
    const Reason reasons[] = {
        {"the hook run backwards", ToScreen(Reversed(Along(HOOK, 20))), StrokeFailure::WrongDirection},
        {"a tiny w", ToScreen(Along(W_SHAPE, 20), glm::vec2(30.f)), StrokeFailure::TooSmall},
        {"a large w", ToScreen(Along(W_SHAPE, 20), glm::vec2(300.f)), StrokeFailure::DifferentShape},
    };
    const Points& shown = HOOK;
    for (const Reason& r : reasons) {
        SCOPED_TRACE(r.name);
        // The backwards hook is judged against the hook, since only there is the direction what is
        // wrong; the w strokes are judged against the triangle.
        const StrokeJudgement j =
            StrokeMatcher::Judge(r.stroke, r.expect == StrokeFailure::WrongDirection ? shown : TRIANGLE, game);
        EXPECT_EQ(j.outcome, StrokeOutcome::Rejected);
        EXPECT_EQ(j.failure, r.expect);
    }
    // A pass has no reason.
    EXPECT_EQ(StrokeMatcher::Judge(ToScreen(Along(HOOK, 20)), HOOK, game).failure, StrokeFailure::None);
}

TEST(StrokeMatcher, RecognisingASetFindsTheBestFitOfJudgingEachShape) {
    const std::vector<Points> shapes{SQUARE_BRACKET, CURLY_BRACE, RECTANGLE, Circle(), V_SHAPE,
                                     CHECK,          TRIANGLE,    HOOK,      W_SHAPE};
    std::vector<StrokeMatcher::Shape> set;
    for (const Points& s : shapes) set.emplace_back(s);
    std::vector<Points> strokes;
    // Five strokes for each of the nine shapes, 45 in all, covering good matches, turned ones and
    // ones that should mostly fail. Finding nothing has to agree as well as finding something.
    for (const Points& s : shapes) {
        strokes.push_back(Traced(s));
        strokes.push_back(Traced(Turned(s, 8.f)));
        strokes.push_back(ToScreen(Reversed(Along(s, 20))));         // passes only either way
        strokes.push_back(ToScreen(Along(s, 30, 0.25f)));            // too wobbly for most
        strokes.push_back(ToScreen(Along(s, 3), glm::vec2(200.f)));  // short: parts may pass
    }
    // The three settings change which strokes can pass at all: the defaults, either direction, and
    // parts of a shape.
    for (const StrokeSettings& settings : {StrokeSettings{}, With(StrokeDirection::EitherWay), WithParts(0.5f)}) {
        for (std::size_t n = 0; n < strokes.size(); ++n) {
            SCOPED_TRACE(n);
            const StrokeMatcher::Stroke stroke(strokes[n]);
            // The reference answer: every shape judged on its own, without rivals, keeping the
            // highest rate. The -1 stands for no match, and the strict comparison keeps the first
            // of equal rates.
            int best = -1;
            float bestRate = 0.f;
            for (std::size_t k = 0; k < set.size(); ++k) {
                const StrokeJudgement j = StrokeMatcher::Judge(stroke, set[k], settings);
                if (j.outcome == StrokeOutcome::Detected && j.successRate > bestRate)
                    best = int(k), bestRate = j.successRate;
            }
            const StrokeMatcher::Recognition found = StrokeMatcher::Recognise(stroke, set, settings);
            // Of shapes that fit equally well, any may be the one found.
            EXPECT_EQ(found.successRate, bestRate);
            // Only whether something was found is compared, not the index, because a tie may be
            // settled differently.
            EXPECT_EQ(found.shape >= 0, best >= 0);
            if (found.shape >= 0) {
                // Makes up for not comparing the indices: the shape named must itself reach the
                // best rate.
                EXPECT_EQ(StrokeMatcher::Judge(stroke, set[found.shape], settings).successRate, bestRate);
            }
        }
    }
}

TEST(StrokeMatcher, TheTraceShownMarksWhereTheStrokeStrayed) {
    const StrokeSettings game;
    // A line across and up (a box of 2 x 1): traced cleanly, nothing strays.
    const Points across{{-1.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}};
    const Points clean = ToScreen(Along(across, 25), glm::vec2(200.f));
    for (const auto& p : StrokeMatcher::Trace(clean, across, game)) EXPECT_FALSE(p.beyond);
    // The bumped one: its bump is beyond the tolerance, its ends are not, and the points lie
    // on the shape's own box.
    Points bumped = clean;
    // Points 10 to 15 lie on the first side, which covers 0 to 25. Screen y grows downwards, so
    // subtracting moves them up, into the box and not out of it.
    for (std::size_t i = 10; i < 16; ++i) bumped[i].y -= 120.f;
    const auto trace = StrokeMatcher::Trace(bumped, across, game);
    // One trace point per stroke point. The index 12 below relies on this to land inside the bump.
    ASSERT_EQ(trace.size(), bumped.size());
    EXPECT_FALSE(trace.front().beyond);
    EXPECT_FALSE(trace.back().beyond);
    EXPECT_TRUE(trace[12].beyond);
    for (const auto& p : trace) {
        // The small margin allows for float rounding at the edges of the box.
        EXPECT_GE(p.at.x, -1.f - 1e-4f);
        EXPECT_LE(p.at.x, 1.f + 1e-4f);
        EXPECT_GE(p.at.y, -1e-4f);
        EXPECT_LE(p.at.y, 1.f + 1e-4f);
    }
    // A single point has no line to lay a stroke over, so the trace is empty.
    EXPECT_TRUE(StrokeMatcher::Trace(bumped, Points{{0.f, 0.f}}, game).empty());
}

// Distance from a point to a polyline, in double.
double DistanceToShape(glm::dvec2 p, const Points& shape) {
    // Stays infinite for a shape of fewer than two points, which has no segment to measure.
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < shape.size(); ++i) {
        const glm::dvec2 a = shape[i - 1], d = glm::dvec2(shape[i]) - a;
        // The nearest spot on the segment's line, held to the segment: for p = (1.2, 0) and a
        // segment from (0, 0) to (1, 0), t is cut from 1.2 to 1 and the distance is 0.2. Two equal
        // neighbours would give 0 / 0; the shapes used here have none.
        const double t = std::clamp(glm::dot(p - a, d) / glm::dot(d, d), 0.0, 1.0);
        best = std::min(best, glm::length(p - (a + d * t)));
    }
    return best;
}

TEST(StrokeMatcher, EveryTracePointIsBeyondExactlyWhenNoPartOfTheShapeIsWithinTheTolerance) {
    const StrokeSettings game;
    // Shapes on the unit square, so the trace's points are where distances are measured: the
    // top and right sides with a tick at the end (its far corner at the origin; the tick makes
    // a count of pieces that is not a multiple of four), a zigzag and a triangle.
    const Points corner{{0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}, {0.97f, 0.f}};
    const Points zigzag{{0.f, 1.f}, {0.25f, 0.f}, {0.5f, 1.f}, {0.75f, 0.f}, {1.f, 1.f}};
    const Points triangle{{0.5f, 1.f}, {0.f, 0.f}, {1.f, 0.f}, {0.5f, 1.f}};
    // Round the square the other way, through the corner's far end.
    const Points otherWay{{0.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}};
    struct Drawn {
        Points stroke;
        const Points* shape;
    };
    const std::vector<Drawn> cases{
        {ToScreen(Along(corner, 40, 0.15f)), &corner},    {ToScreen(Along(otherWay, 40, 0.1f)), &corner},
        {ToScreen(Along(zigzag, 25, 0.12f, 2)), &zigzag}, {ToScreen(Along(triangle, 30, 0.2f)), &triangle},
        {ToScreen(Along(corner, 20)), &triangle},
    };
    // Counts what was really compared, so that the test cannot pass because its strokes never
    // strayed or never came near the origin.
    int beyond = 0, within = 0, nearTheOrigin = 0;
    for (const Drawn& c : cases) {
        const auto trace = StrokeMatcher::Trace(c.stroke, *c.shape, game);
        ASSERT_EQ(trace.size(), c.stroke.size());
        for (const auto& p : trace) {
            const double distance = DistanceToShape(glm::dvec2(p.at), *c.shape);
            // Counted before the skip below, and only for the corner shape, whose nearest part is
            // 0.97 from the origin. A point there must be beyond; if unused places in a group of
            // pieces were filled with zeros, it would wrongly seem to lie on the shape.
            nearTheOrigin += glm::length(p.at) < 0.05f && c.shape == &corner;
            // Within 0.001 of the tolerance, float and double rounding may fall on different
            // sides, so such points are left out.
            if (std::fabs(distance - double(game.distanceTolerance)) < 1e-3) continue;
            EXPECT_EQ(p.beyond, distance > double(game.distanceTolerance)) << p.at.x << ", " << p.at.y;
            ++(p.beyond ? beyond : within);
        }
    }
    // Both answers must occur often; a trace that marked all its points alike would otherwise be
    // tested on one side only.
    EXPECT_GT(beyond, 50);
    EXPECT_GT(within, 50);
    EXPECT_GT(nearTheOrigin, 0);
}
