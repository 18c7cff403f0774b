/*
 * Drives the enemy's spell drawing frame by frame and checks its events, its timing and what it
 * shows. A drawing begins either with VisualizeSpellShapeOnUI, which announces the spell, picks a
 * random success factor and pauses before tracing, or through the test access, which skips all
 * that and fixes the factor. The finger then moves from point to point, one segment at a time, and
 * the end raises complete followed by cast or miss. The fixture records these events in order with
 * their times, and takes snapshots inside the handlers, because the state at that moment is gone
 * once the frames have been stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SpellFixtures.h"
#include "game/GameTest.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Random.h"
#include "platform/presentation/ParticleEffect.h"
#include "spells/EnemyInputSystem.h"

// Starts a drawing with a chosen success factor, as if it had been drawn.
struct EnemyInputSystemTestAccess {
    // The 1 is the index of the first point to move towards, as point 0 is where the finger
    // starts. With a single point that index already equals the count, so there is no segment to
    // trace. The points are held by a shared pointer because the drawing goes on over later
    // frames, after this call has returned.
    static void Draw(EnemyInputSystem& input, std::vector<glm::vec2> points, float successFactor) {
        auto shared = std::make_shared<const std::vector<glm::vec2>>(std::move(points));
        input.AnimateLineDrawing(1, static_cast<int>(shared->size()), shared, successFactor);
    }
};

namespace {

using testing_support::STEP;

// Four points make three segments, so a full drawing takes 3 * 0.5 = 1.5 s.
const std::vector<glm::vec2> HOOK = {{-0.8f, 0.6f}, {0.f, -0.9f}, {0.7f, 0.f}, {0.9f, 0.9f}};
constexpr float SEGMENT = 0.5f;

class EnemyInputSystemTest : public testing_support::GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        engine::SceneObject& panel = Make("DrawingPanel");
        _shape = &panel.CreateChild("Shape").AddComponent<engine::LineStrip>();
        _finger = &panel.CreateChild("Finger");
        _shaker = &panel.CreateChild("Shaker");
        // Both start hidden, so a test that finds them active knows that the drawing showed them.
        _finger->SetActive(false);
        _shaker->SetActive(false);

        engine::SceneObject& host = Make("EnemyInput");
        host.SetTag("EnemyInput");
        _input = &host.AddComponent<EnemyInputSystem>();
        // The component is wired by hand here, and this must be done before a test starts a
        // drawing.
        _input->_drawFinger = _finger;
        _input->_shapeToDraw = _shape;
        _input->_shakingObject = _shaker;
        _input->_enemyTrailPrefab = spell_fixtures::Effect("EnemyTrail", 1.f);
        _input->_baseDrawingDuration = SEGMENT;

        // The opponent's handlers come after the component's own.
        _subs.Add(_input->OnNewSpellRecieved.Subscribe(
            [this](const std::vector<glm::vec2>& points) { Note("new " + std::to_string(points.size())); }));
        // The finger and the shape are read inside the handler, since by the time a test looks at
        // them the drawing has moved on.
        _subs.Add(_input->OnDrawingStart.Subscribe([this] {
            Note("start");
            _fingerShownAtStart = _finger->ActiveSelf();
            _verticesAtStart = _shape->VertexCount();
        }));
        _subs.Add(_input->OnDrawingComplete.Subscribe([this] {
            Note("complete");
            _fingerAtComplete = _finger->LocalPosition();
            _verticesAtComplete = _shape->VertexCount();
        }));
        _subs.Add(_input->OnCastSpell.Subscribe([this](float rate) {
            Note("cast");
            _rate = rate;
        }));
        _subs.Add(_input->OnMissSpell.Subscribe([this] { Note("miss"); }));
    }

    void TearDown() override {
        // The handlers capture this fixture, so they are dropped before the base class tears the
        // scene down.
        _subs.Clear();
        GameFrameTest::TearDown();
    }

    void Note(const std::string& what) { _events.Record(what); }
    std::vector<std::string> Events() const { return _events.Names(); }

    static SpellPattern Spell(std::vector<glm::vec2> points) { return spell_fixtures::Spell(0, std::move(points)); }

    // Steps frame by frame, keeping the finger's position after each.
    std::vector<glm::vec3> Trace(float seconds) {
        std::vector<glm::vec3> trace;
        // Rounds up, so that at least the requested time is covered.
        const int frames = static_cast<int>(std::ceil(seconds / STEP));
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            trace.push_back(_finger->LocalPosition());
        }
        return trace;
    }

    int TrailCount() const {
        int n = 0;
        // A child already marked for destruction no longer counts, even while it is still in the
        // list.
        for (const auto& child : _shaker->Children()) n += !child->IsDestroying();
        return n;
    }

    engine::LineStrip* _shape = nullptr;
    engine::SceneObject* _finger = nullptr;
    engine::SceneObject* _shaker = nullptr;
    EnemyInputSystem* _input = nullptr;
    engine::SubscriptionList _subs;
    testing_support::EventRecorder _events;
    bool _fingerShownAtStart = false;
    int _verticesAtStart = -1;
    int _verticesAtComplete = -1;
    // Lies far outside the patterns, so a completion that never came cannot pass for a real
    // position. The -1 defaults beside it serve the same end.
    glm::vec3 _fingerAtComplete{-99.f};
    float _rate = -1.f;
};

TEST_F(EnemyInputSystemTest, ADrawingShowsTheShapeThinksTracesAndReports) {
    engine::Random::InitState(3);
    _input->VisualizeSpellShapeOnUI(Spell(HOOK));
    ASSERT_EQ(_shape->VertexCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(_shape->Vertices()[i], glm::vec3(HOOK[i], 0.f));
    EXPECT_EQ(engine::DebugLog::Count("Drawing success factor: "), 1u);

    // The longest pause, three segments and a margin: 3 + 1.5 + 0.1 = 4.6 s.
    Seconds(3.f + 3 * SEGMENT + 0.1f);
    const std::vector<std::string> events = Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "new 4");
    EXPECT_EQ(events[1], "start");
    EXPECT_EQ(events[2], "complete");
    // The success factor is random on this path, so either outcome is accepted.
    EXPECT_TRUE(events[3] == "cast" || events[3] == "miss");

    // No frame is stepped in this test before the spell is shown, so the time of the start event
    // is taken as the length of the pause.
    const double pause = _events.TimeOf("start");
    EXPECT_GE(pause, 1.5 - STEP);
    EXPECT_LE(pause, 3.0 + 2 * STEP);
    const double drawing = _events.TimeOf("complete") - pause;
    EXPECT_GE(drawing, 3 * SEGMENT - STEP);
    EXPECT_LE(drawing, 3 * SEGMENT + 4 * STEP);  // each segment may start a frame late

    // The shape stayed whole throughout; the finger and trail came and went with the drawing.
    EXPECT_EQ(_verticesAtStart, 4);
    EXPECT_EQ(_verticesAtComplete, 4);
    EXPECT_EQ(_shape->VertexCount(), 4);
    EXPECT_TRUE(_fingerShownAtStart);  // the component's own handler ran first
    EXPECT_FALSE(_finger->ActiveSelf());
    EXPECT_TRUE(_shaker->ActiveSelf());
    Frames(1);
    EXPECT_EQ(TrailCount(), 0);
}

TEST_F(EnemyInputSystemTest, TheTrailLivesUnderTheShakingObjectDuringTheDrawing) {
    EnemyInputSystemTestAccess::Draw(*_input, HOOK, 0.8f);
    Frames(2);
    EXPECT_EQ(TrailCount(), 1);
    EXPECT_TRUE(_finger->ActiveSelf());
    EXPECT_TRUE(_shaker->ActiveSelf());
    Seconds(3 * SEGMENT + 0.2f);
    Frames(1);
    EXPECT_EQ(TrailCount(), 0);
}

struct OutcomeCase {
    float successFactor;
    const char* outcome;
    float rate;  // for a cast
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << "f = " << c.successFactor; }

class EnemyOutcomeTest : public EnemyInputSystemTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(EnemyOutcomeTest, TheSuccessFactorDecidesCastOrMiss) {
    const OutcomeCase& c = GetParam();
    EnemyInputSystemTestAccess::Draw(*_input, HOOK, c.successFactor);
    Seconds(3 * SEGMENT + 0.2f);
    // There is no "new" event, because the test access starts at the tracing.
    EXPECT_EQ(Events(), (std::vector<std::string>{"start", "complete", c.outcome}));
    if (std::string(c.outcome) == "cast") {
        EXPECT_FLOAT_EQ(_rate, c.rate);
    }
}

// `nextafter` yields the largest float below 0.5. It must miss while 0.5 itself casts, which pins
// the limit as inclusive.
INSTANTIATE_TEST_SUITE_P(Factors, EnemyOutcomeTest,
                         ::testing::Values(OutcomeCase{0.5f, "cast", 0.f},
                                           OutcomeCase{std::nextafter(0.5f, 0.f), "miss", 0.f},
                                           OutcomeCase{0.45f, "miss", 0.f}, OutcomeCase{0.75f, "cast", 0.5f},
                                           OutcomeCase{1.f, "cast", 1.f}));

TEST_F(EnemyInputSystemTest, APerfectDrawingPassesExactlyThroughEveryPoint) {
    // Parks the finger far off the pattern. The farthest point of HOOK is about 1.27 from the
    // origin, so the limit of 1.5 below fails if the finger travels in from here.
    _finger->SetLocalPosition({50.f, 50.f, 0.f});
    EnemyInputSystemTestAccess::Draw(*_input, HOOK, 1.f);
    const std::vector<glm::vec3> trace = Trace(3 * SEGMENT + 0.2f);
    // Point 0 is left out because the trace is first sampled after a frame, when the finger has
    // already moved on.
    for (std::size_t i = 1; i < HOOK.size(); ++i) {
        bool reached = false;
        // The comparison is exact, so each segment must end on its target itself and not merely
        // near it.
        for (const glm::vec3& p : trace) reached = reached || p == glm::vec3(HOOK[i], 0.f);
        EXPECT_TRUE(reached) << "point " << i;
    }
    // The finger started from the first point, not from where it was left.
    for (const glm::vec3& p : trace) ASSERT_LE(glm::length(p), 1.5f);
    EXPECT_EQ(_fingerAtComplete, glm::vec3(HOOK.back(), 0.f));
}

TEST_F(EnemyInputSystemTest, AWobblyDrawingStaysWithinItsWobble) {
    const float f = 0.6f;  // wobble up to 0.4 on each axis
    EnemyInputSystemTestAccess::Draw(*_input, HOOK, f);
    Seconds(3 * SEGMENT + 0.2f);
    const glm::vec3 off = _fingerAtComplete - glm::vec3(HOOK.back(), 0.f);
    // The small addition allows for float rounding in the subtraction.
    EXPECT_LE(std::abs(off.x), 1.f - f + 1e-6f);
    EXPECT_LE(std::abs(off.y), 1.f - f + 1e-6f);
    EXPECT_EQ(off.z, 0.f);
}

TEST_F(EnemyInputSystemTest, ATwoPointSpellIsOneSegment) {
    const std::vector<glm::vec2> line = {{-1.f, 0.f}, {1.f, 0.f}};
    _finger->SetLocalPosition({50.f, 50.f, 0.f});
    EnemyInputSystemTestAccess::Draw(*_input, line, 1.f);
    Frames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"start"}));
    const glm::vec3 first = _finger->LocalPosition();
    EXPECT_GE(first.x, -1.f);
    // After one frame the finger must have covered less than half of the way from -1 to 1.
    EXPECT_LT(first.x, 0.f);  // on its way from the first point
    EXPECT_EQ(first.y, 0.f);
    Seconds(SEGMENT + 2 * STEP);
    EXPECT_EQ(Events(), (std::vector<std::string>{"start", "complete", "cast"}));
    EXPECT_NEAR(_events.TimeOf("complete") - _events.TimeOf("start"), SEGMENT, 2 * STEP);
    EXPECT_EQ(_fingerAtComplete, glm::vec3(1.f, 0.f, 0.f));
}

TEST_F(EnemyInputSystemTest, ASinglePointSpellCompletesWithoutShowingTheFinger) {
    EnemyInputSystemTestAccess::Draw(*_input, {{0.f, 0.f}}, 0.9f);
    // No frame has been stepped: with nothing to trace, both events are raised within the call
    // itself, and no start event comes first.
    EXPECT_EQ(Events(), (std::vector<std::string>{"complete", "cast"}));
    EXPECT_FALSE(_finger->ActiveSelf());
    EXPECT_EQ(TrailCount(), 0);
}

TEST_F(EnemyInputSystemTest, StoppingDuringThePauseRaisesNothingMore) {
    _input->VisualizeSpellShapeOnUI(Spell(HOOK));
    // One second is shorter than the shortest pause of 1.5 s, so the drawing cannot have started
    // yet.
    Seconds(1.f);
    _input->StopDrawing();
    // Longer than the longest pause and the tracing together (3 + 1.5 s), so a drawing that was
    // still alive would show up.
    Seconds(6.f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"new 4"}));
    EXPECT_FALSE(_finger->ActiveSelf());
}

TEST_F(EnemyInputSystemTest, StoppingDuringASegmentPutsTheFingerAtItsTargetAndEndsTheDrawing) {
    EnemyInputSystemTestAccess::Draw(*_input, HOOK, 1.f);
    // Half a segment, which leaves the finger between points 0 and 1.
    Seconds(SEGMENT * 0.5f);
    ASSERT_NE(_finger->LocalPosition(), glm::vec3(HOOK[1], 0.f));
    _input->StopDrawing();
    // Checked without stepping a frame: stopping moves the finger to the segment's target at once.
    EXPECT_EQ(_finger->LocalPosition(), glm::vec3(HOOK[1], 0.f));
    Seconds(6.f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"start"}));
    EXPECT_EQ(_finger->LocalPosition(), glm::vec3(HOOK[1], 0.f));
}

TEST_F(EnemyInputSystemTest, EveryDrawingLogsItsSuccessFactorOnce) {
    engine::Random::InitState(11);
    for (int drawing = 1; drawing <= 3; ++drawing) {
        _input->VisualizeSpellShapeOnUI(Spell(HOOK));
        EXPECT_EQ(engine::DebugLog::Count("Drawing success factor: "), static_cast<std::size_t>(drawing));
        // 3 + 1.5 + 0.2 = 4.7 s lets even the longest drawing finish before the next begins. The
        // count is checked before and after, so a second log line during the tracing would be
        // noticed.
        Seconds(3.f + 3 * SEGMENT + 0.2f);
        EXPECT_EQ(engine::DebugLog::Count("Drawing success factor: "), static_cast<std::size_t>(drawing));
    }
    EXPECT_EQ(_events.CountOf("complete"), 3u);
}

TEST_F(EnemyInputSystemTest, TheEndOfADuelHidesTheFingerClearsTheShapeAndStops) {
    _input->VisualizeSpellShapeOnUI(Spell(HOOK));
    // The pause is random, so frames are stepped until the start event appears. The cap of 256
    // ends the loop if it never does, and the assertion below then fails.
    for (int i = 0; i < 256 && _events.CountOf("start") == 0; ++i) Frames(1);
    Seconds(SEGMENT);  // inside the second segment
    ASSERT_EQ(_events.CountOf("start"), 1u);
    _input->TurnOffEnemyFinger();
    _input->ClearPattern();
    _input->StopDrawing();
    // About two segments were left, so 4 s would be ample for a completion to arrive if the
    // drawing had gone on.
    Seconds(4.f);
    EXPECT_EQ(_events.CountOf("complete"), 0u);
    EXPECT_FALSE(_finger->ActiveSelf());
    EXPECT_EQ(_shape->VertexCount(), 0);
    EXPECT_EQ(TrailCount(), 0);
}

TEST_F(EnemyInputSystemTest, HideVisualDeactivatesItsOwnObject) {
    _input->HideVisual();
    EXPECT_FALSE(_input->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(_input->BaseDrawingDuration(), SEGMENT);
}

}  // namespace
