// Easing shapes, authored curves, value tweens and typed text.
#include <cmath>
#include <functional>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TypedText.h"

using namespace engine;

// Walks the enum by number, so it relies on Linear being the first shape, InOutBounce the last,
// and the values between them having no gaps. The ends are compared exactly, not nearly, because a
// shape that stops just short of 1 would leave a tween short of its target.
TEST(Easing, EveryShapeStartsAtZeroAndEndsAtOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 0.f), 0.f);
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1.f), 1.f);
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 2.f), 1.f);  // clamped
    }
}

// Each expected value can be worked out by hand. OutCubic at 0.5 is 1 - 0.5^3 = 0.875, and
// InOutSine at 0.25 is (1 - cos(pi/4)) / 2 = 0.1464466. InBack goes below 0 and OutBack above 1,
// so results between the two ends must not be clamped to that range.
TEST(Easing, KnownShapes) {
    struct Point {
        Ease ease;
        float t, expected;
    } points[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f}};
    for (const Point& p : points) EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-5f);
    float peak = 0.f;
    // Samples 101 evenly spaced times. The true peak may lie between two samples, which the
    // tolerance of 0.002 allows for.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 100.f));
    EXPECT_NEAR(peak, 1.1f, 0.002f);  // the out-back overshoot
}

TEST(AnimationCurve, HermiteBetweenKeysAndHeldOutside) {
    const AnimationCurve line = AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.f);
    EXPECT_FLOAT_EQ(line.Evaluate(-3.f), 0.f);
    EXPECT_FLOAT_EQ(line.Evaluate(3.f), 2.f);
    const AnimationCurve s = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    // With flat tangents the span is 3t^2 - 2t^3, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(s.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
    // Keys given out of order; a hump up and back down with tangents 1 and -1.
    const AnimationCurve hump({{1.f, 0.f, -1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}});
    // Both key values are 0, so the height comes from the tangents alone: at the middle they weigh
    // 0.125 and -0.125, giving 0.125 * 1 + (-0.125) * (-1) = 0.25. Unsorted keys would pair the
    // wrong tangents.
    EXPECT_FLOAT_EQ(hump.Evaluate(0.5f), 0.25f);
    // An infinite tangent turns the span into a step: the left key's value 1 holds until the next
    // key is reached, with no blend towards 3.
    const AnimationCurve step({{0.f, 1.f, 0.f, INFINITY}, {1.f, 3.f, 0.f, 0.f}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1.f);
    // A curve without keys evaluates to 0 instead of failing.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.f, 1.f, 0.7f).Evaluate(0.5f), 0.7f);
}

TEST(AnimationCurve, ACurveOfManyKeysFollowsTheSpanAroundEachTime) {
    // A zigzag of straight spans, each with its own slope: a time read in the wrong span
    // lands on another line.
    const AnimationCurve zigzag({{0.f, 0.f, 4.f, 4.f},
                                 {0.25f, 1.f, 4.f, -2.f},
                                 {0.75f, 0.f, -2.f, 12.f},
                                 {1.f, 3.f, 12.f, 0.f},
                                 {2.f, 3.f, 0.f, 0.f}});
    // Covers times inside spans, times exactly on a key, and times beyond both ends. For example,
    // 0.7 lies in the span that leaves (0.25, 1) with slope -2, so the value is 1 - 2 * 0.45 =
    // 0.1.
    const struct {
        float time, value;
    } points[] = {{0.125f, 0.5f}, {0.25f, 1.f}, {0.5f, 0.5f}, {0.7f, 0.1f}, {0.75f, 0.f},
                  {0.875f, 1.5f}, {1.f, 3.f},   {1.5f, 3.f},  {-1.f, 0.f},  {5.f, 3.f}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.time);
        EXPECT_NEAR(zigzag.Evaluate(p.time), p.value, 1e-5f);
    }
}

TEST_F(TweenTest, ACurveEasesATweenOverNormalisedTime) {
    glm::vec3 p(0.f);
    TweenManager::To<glm::vec3>([&] { return p; }, [&](const glm::vec3& v) { p = v; }, glm::vec3(0, 0, 8), 2.f)
        .Eased(AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f));
    // A quarter of the 2 s duration is curve time 0.25, not 0.5: the curve is read over 0..1
    // whatever the duration, and its 0.15625 scales the distance of 8 to 1.25.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(p.z, 8.f * 0.15625f);
    Seconds(1.5f);
    EXPECT_EQ(p.z, 8.f);
}

TEST_F(TweenTest, ColoursTweenAllFourChannels) {
    glm::vec4 colour(1.f, 1.f, 1.f, 0.f);
    TweenManager::To<glm::vec4>([&] { return colour; }, [&](const glm::vec4& c) { colour = c; },
                                glm::vec4(1.f, 0.f, 0.f, 1.f), 0.5f)
        .Eased(Ease::Linear);
    // Halfway through, red stays at 1 because start and target agree, green and blue have fallen
    // to 0.5 and alpha has risen to 0.5. These values are exact in binary, so plain equality
    // holds.
    Seconds(0.25f);
    EXPECT_EQ(colour, glm::vec4(1.f, 0.5f, 0.5f, 0.5f));
}

// Progress is a share of the visible characters, rounded down: half of "Nice!" is 2.5, so 2 show.
// With rich text on, tags take no share and an open tag is closed after the cut; with it off, the
// 9 characters of "<b>ab</b>" count one by one and 4 show. A two-byte UTF-8 letter is one
// character and is never split, and a "<" that begins no tag is ordinary text. Revealed characters
// replace those of the start text in place, so "Hello" towards "Bye" passes through "Byllo".
TEST(TypedText, RevealsCharactersProgressively) {
    struct Case {
        const char* start;
        const char* end;
        float progress;
        bool rich;
        const char* expected;
    } cases[] = {
        {"", "Nice!", 0.f, true, ""},
        {"", "Nice!", 0.5f, true, "Ni"},
        {"", "Nice!", 1.f, true, "Nice!"},
        {"", "<color=red>Draw</color> again!", 2.f / 11.f, true, "<color=red>Dr</color>"},
        {"", "<b>ab</b>", 0.5f, false, "<b>a"},
        {"Hello", "Bye", 2.f / 3.f, true, "Byllo"},
        {"", "h\xC3\xA9llo", 0.4f, true, "h\xC3\xA9"},
        {"", "a<b", 2.f / 3.f, true, "a<"},
    };
    for (const Case& c : cases) EXPECT_EQ(TypedText::Reveal(c.start, c.end, c.progress, c.rich), c.expected) << c.end;
    EXPECT_EQ(TypedText::VisibleLength("<b>ab</b>", true), 2);
    EXPECT_EQ(TypedText::VisibleLength("<b>ab</b>", false), 9);
    EXPECT_EQ(TypedText::VisibleLength("h\xC3\xA9llo", true), 5);
}

TEST_F(TweenTest, TypedTextWritesOnlyWhenTheTextChanges) {
    SceneObject& label = Make("label");
    std::string text;
    std::vector<std::string> written;
    TypedText::To(
        label, [&] { return text; },
        [&](const std::string& s) {
            text = s;
            written.push_back(s);
        },
        "Perfect", 0.4375f)  // 7 characters, one per 1/16 s
        .Eased(Ease::Linear);
    Seconds(0.25f);
    EXPECT_EQ(text, "Perf");
    Seconds(0.25f);
    EXPECT_EQ(text, "Perfect");
    // One entry per new character: frames in which the text stays the same do not call the setter,
    // nor does the empty start. A frame must be shorter than 1/16 s for every prefix to appear.
    EXPECT_EQ(written, (std::vector<std::string>{"P", "Pe", "Per", "Perf", "Perfe", "Perfec", "Perfect"}));
}

// A setter may start tweens while the frame steps the others of its kind (the running list
// grows under the step): those after it in the frame still move, the new ones from the next.
TEST_F(TweenTest, ASetterThatStartsTweensLeavesTheRestOfTheFrameWhole) {
    using Get = std::function<float()>;
    using Set = std::function<void(const float&)>;
    float first = 0.f, second = 0.f;
    // Sized once and never resized, because each tween keeps a reference to its element and a
    // reallocation would leave those references dangling.
    std::vector<float> started(1000, 0.f);
    int calls = 0;
    const auto start = [](float& value) {
        return TweenManager::To<float>(Get([&value] { return value; }), Set([&value](const float& v) { value = v; }),
                                       1.f, 1.f)
            .Eased(Ease::Linear);
    };
    TweenManager::To<float>(Get([&] { return first; }), Set([&](const float& v) {
                                first = v;
                                // From its second frame on, when it takes the quick step.
                                if (++calls == 2)
                                    for (float& s : started) start(s);
                            }),
                            1.f, 1.f)
        .Eased(Ease::Linear);
    start(second);
    // Linear tweens from 0 to 1 over 1 s make each value equal its elapsed time. Frame 1 moves
    // first and second; in frame 2 the setter adds the thousand and second must still move; frame
    // 3 is the first that moves the new ones, so they hold one step against three.
    Frames(3);
    EXPECT_FLOAT_EQ(first, 3 * testing_support::STEP);
    EXPECT_FLOAT_EQ(second, 3 * testing_support::STEP);
    EXPECT_FLOAT_EQ(started.front(), testing_support::STEP);
    EXPECT_FLOAT_EQ(started.back(), testing_support::STEP);
}
