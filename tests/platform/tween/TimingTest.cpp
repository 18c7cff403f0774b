// When things happen: the timing rules that the game's exact timelines rest on.
#include <cctype>

#include "TweenFixture.h"
#include "platform/core/Component.h"
#include "platform/core/DebugLog.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"

using namespace engine;

namespace {

// One row of the timing table: a timeline, how time is stepped, and the marks it must leave.
struct TimingCase {
    const char* name;
    float step;  // unscaled frame step
    // A frame advances the tweens by step * timeScale: at 1/64 s and 0.5, half a second of game
    // time takes 64 frames.
    float timeScale;
    int frames;
    // Builds the timeline; `mark(name)` gives a callback that records the frame it runs in.
    std::function<void(const std::function<std::function<void()>(std::string)>& mark)> build;
    // Compared as a whole, so a missing, extra, reordered or shifted mark fails. Frames count from
    // 1.
    std::vector<Marked> expected;
};

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

std::vector<TimingCase> Cases() {
    // A power of two, so summed steps carry no rounding error and 0.5 s is exactly 32 frames.
    constexpr float S = 1.f / 64.f;
    std::vector<TimingCase> cases;
    // 1.0 s of ten 0.1 s intervals: callback k fires in the frame where k/10 s is first reached.
    cases.push_back({"ten intervals",
                     S,
                     1.f,
                     70,
                     [](auto& mark) {
                         Sequence s = Sequence::Create();
                         // An interval is 6.4 frames, so callback 1 fires in frame 7 and callback
                         // 2 (12.8) in frame 13. Callbacks 5 and 10 fall right on frames 32 and
                         // 64, where rounding in the summed 0.1f waits must not push them one
                         // frame later.
                         for (int k = 1; k <= 10; ++k) s.ThenWait(0.1f).ThenCall(mark(std::to_string(k)));
                     },
                     {{"1", 7},
                      {"2", 13},
                      {"3", 20},
                      {"4", 26},
                      {"5", 32},
                      {"6", 39},
                      {"7", 45},
                      {"8", 52},
                      {"9", 58},
                      {"10", 64}}});
    // The next append waits for the longest of the joined items.
    cases.push_back(
        {"join then append",
         S,
         1.f,
         40,
         [](auto& mark) {
             // The getters and setters do nothing because only the end times matter. Both tweens
             // start at 0, and the callback follows the one ending at 0.5 s, not the one ending at
             // 0.25 s.
             Sequence::Create()
                 .Then(TweenManager::To<float>([] { return 0.f; }, [](const float&) {}, 1.f, 0.25f)
                           .WhenDone(mark("short")))
                 .With(
                     TweenManager::To<float>([] { return 0.f; }, [](const float&) {}, 1.f, 0.5f).WhenDone(mark("long")))
                 .ThenCall(mark("after"));
         },
         {{"short", 16}, {"long", 32}, {"after", 32}}});
    // At one moment, items ending there finish first, then callbacks run in the order added.
    cases.push_back({"same moment",
                     S,
                     1.f,
                     40,
                     [](auto& mark) {
                         // CallAt on the empty sequence moves its end to 0.5 s, which is where
                         // ThenCall then lands. The tween runs from 0.25 to 0.5 s and, though
                         // added last, is marked first.
                         Sequence::Create()
                             .CallAt(0.5f, mark("inserted first"))
                             .ThenCall(mark("appended second"))  // the end is now 0.5 s
                             .At(0.25f, TweenManager::To<float>([] { return 0.f; }, [](const float&) {}, 1.f, 0.25f)
                                            .WhenDone(mark("tween ends")));
                     },
                     {{"tween ends", 32}, {"inserted first", 32}, {"appended second", 32}}});
    // Times a hair apart (a float's rounding, under a microsecond) are one moment, in the order added.
    cases.push_back({"a hair apart",
                     S,
                     1.f,
                     40,
                     [](auto& mark) {
                         // The getter runs when the tween starts, so marking inside it records the
                         // start. It holds its own copy of the callback because it is called after
                         // this builder has returned.
                         auto started = mark("tween starts");
                         Sequence::Create()
                             .CallAt(0.5f, mark("called first"))
                             .At(0.49999997f, TweenManager::To<float>(
                                                  [started] {
                                                      started();
                                                      return 0.f;
                                                  },
                                                  [](const float&) {}, 1.f, 0.25f));
                     },
                     {{"called first", 32}, {"tween starts", 32}}});
    // One long step plays every item it passes, in order, and carries the rest on.
    cases.push_back({"long step",
                     0.25f,
                     1.f,
                     3,
                     [](auto& mark) {
                         // The first step covers 0 to 0.25 s and so passes the callbacks at 0, 0.1
                         // and 0.2 s. The last one is at 0.5 s, the very end of the second step.
                         Sequence::Create()
                             .ThenCall(mark("a"))
                             .ThenWait(0.1f)
                             .ThenCall(mark("b"))
                             .ThenWait(0.1f)
                             .ThenCall(mark("c"))
                             .ThenWait(0.3f)
                             .ThenCall(mark("d"));
                     },
                     {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 2}}});
    // Tweens run on game time.
    cases.push_back({"half time scale",
                     S,
                     0.5f,
                     70,
                     [](auto& mark) { Sequence::Create().ThenWait(0.5f).ThenCall(mark("half second")); },
                     {{"half second", 64}}});
    cases.push_back({"nested sequence",
                     S,
                     1.f,
                     20,
                     [](auto& mark) {
                         // Once placed in the outer sequence, the inner one plays as an item of
                         // it: its callback is expected once, and its end lets the outer callback
                         // run in the same frame.
                         Sequence inner = Sequence::Create();
                         inner.ThenWait(0.25f).ThenCall(mark("inner"));
                         Sequence::Create().Then(inner).ThenCall(mark("outer"));
                     },
                     {{"inner", 16}, {"outer", 16}}});
    // A new round begins at the moment the last one ends, so the marks stay 16 frames apart with
    // no frame lost between rounds.
    cases.push_back({"restart loops",
                     S,
                     1.f,
                     60,
                     [](auto& mark) { Sequence::Create().ThenWait(0.25f).ThenCall(mark("round")).Repeat(3); },
                     {{"round", 16}, {"round", 32}, {"round", 48}}});
    // A sequence of no length still plays: it runs its callback and then finishes, both in the
    // first frame. The two further frames show that neither repeats.
    cases.push_back({"callbacks only",
                     S,
                     1.f,
                     3,
                     [](auto& mark) { Sequence::Create().ThenCall(mark("at once")).WhenDone(mark("done")); },
                     {{"at once", 1}, {"done", 1}}});
    // What a callback builds during frame N first moves in frame N+1.
    cases.push_back({"built by a callback",
                     S,
                     1.f,
                     20,
                     [](auto& mark) {
                         // The outer callback runs in frame 16. The new sequence has nothing to
                         // wait for, yet its mark is expected in 17. The callback is captured by
                         // copy since it is used long after the builder returns.
                         Sequence::Create().ThenWait(0.25f).ThenCall(
                             [mark] { Sequence::Create().ThenCall(mark("late")); });
                     },
                     {{"late", 17}}});
    return cases;
}

}  // namespace

class TimingTable : public TweenTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TimingTable, FiresInTheExpectedFrames) {
    const TimingCase& c = GetParam();
    // Set before any frame runs, so the whole timeline plays at this scale.
    Time::SetTimeScale(c.timeScale);
    // Cases() is evaluated when the tests are registered, before a fixture exists. Each row
    // therefore gets access to this fixture's Mark only here, through the argument.
    c.build([this](std::string name) { return Mark(std::move(name)); });
    Frames(c.frames, c.step);
    EXPECT_EQ(marks, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Timelines, TimingTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TimingCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the spaces are dropped: "long step" becomes "longstep".
                             // Names must stay unique after that.
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                             return n;
                         });

TEST_F(TweenTest, AStepCarriesItsRestIntoTheNextItem) {
    float x = 0.f;
    auto get = [&x] { return x; };
    auto set = [&x](const float& v) { x = v; };
    // The second move starts from the 1 that the first one leaves and covers a quarter of its time
    // in the rest of the step: 1 + 2 * 0.25 = 1.5. Dropping the rest would leave x at 1.
    Sequence::Create()
        .Then(TweenManager::To<float>(get, set, 1.f, 0.0625f).Eased(Ease::Linear))
        .Then(TweenManager::To<float>(get, set, 3.f, 0.25f).Eased(Ease::Linear));
    Frames(1, 0.125f);
    // The first move ended 0.0625 s into the step; the second then ran the other 0.0625 s.
    EXPECT_FLOAT_EQ(x, 1.5f);
}

TEST_F(TweenTest, AnItemReadsItsStartValueWhenTheSequenceReachesIt) {
    SceneObject& o = Make("finger");
    // The object is placed at 5 during the wait, so the move goes from 5 to 10 and reads 7.5 half
    // way. A start value taken at build time would be 0 and give 5.
    Sequence::Create().ThenWait(0.5f).Then(ObjectTweens::LocalMoveX(o, 10.f, 0.5f).Eased(Ease::Linear));
    Seconds(0.25f);
    o.SetLocalPosition({5.f, 0.f, 0.f});
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(o.LocalPosition().x, 7.5f);
}

TEST_F(TweenTest, ACallbackPlacingAnObjectComesBeforeAMoveStartingThere) {
    SceneObject& o = Make("finger");
    // Callback and move both fall at time 0, so their order decides the result: from 4 to 8 the
    // half is 6, while a move that read its start first would go from 0 and give 4.
    Sequence::Create()
        .ThenCall([&o] {
            o.SetLocalPosition({4.f, 0.f, 0.f});
        })
        .Then(ObjectTweens::LocalMoveX(o, 8.f, 0.5f).Eased(Ease::Linear));
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(o.LocalPosition().x, 6.f);
}

namespace {
// Starts a 1 s tween of its value from its OnFrame in frame 2.
class StartsTween : public Component {
public:
    float value = 0.f;

protected:
    void OnFrame() override {
        // Compares an absolute frame number, so it relies on the count starting from zero for the
        // test.
        if (Time::FrameCount() != 2) return;
        // Both lambdas hold this, so the component has to outlive the tween.
        TweenManager::To<float>([this] { return value; }, [this](const float& v) { value = v; }, 1.f, 1.f)
            .Eased(Ease::Linear);
    }
};
}  // namespace

TEST_F(TweenTest, ATweenBuiltDuringAFrameFirstMovesInTheNext) {
    float before = 0.f;
    TweenManager::To<float>([&] { return before; }, [&](const float& v) { before = v; }, 1.f, 1.f).Eased(Ease::Linear);
    auto& c = Make("builder").AddComponent<StartsTween>();
    Frames(1);
    EXPECT_FLOAT_EQ(before, 1.f / 64.f);  // built before frame 1: moved in frame 1
    Frames(1);
    EXPECT_FLOAT_EQ(c.value, 0.f);  // built in frame 2's updates: not moved in frame 2
    Frames(1);
    // Frame 3 is the tween's first step, and it advances by one frame's worth, not two.
    EXPECT_FLOAT_EQ(c.value, 1.f / 64.f);
}

TEST_F(TweenTest, TheDefaultEasingIsAnEaseOutQuad) {
    float x = 0.f;
    Tween t = TweenManager::To<float>([&] { return x; }, [&](const float& v) { x = v; }, 1.f, 1.f);
    Seconds(0.5f);
    // Ease-out quad at half time: 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.f);
    Seconds(0.5f);
    // Exact equality: the last step has to write the target itself, not a value close to it.
    EXPECT_EQ(x, 1.f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, YoyoLoopsPlayBackAndForth) {
    float x = 0.f;
    int done = 0;
    Tween t = TweenManager::To<float>([&] { return x; }, [&](const float& v) { x = v; }, 10.f, 1.f)
                  .Eased(Ease::Linear)
                  .Repeat(2, LoopType::Yoyo)
                  .WhenDone([&] { ++done; });
    // With true the duration includes the loops: 2 rounds of 1 s.
    EXPECT_FLOAT_EQ(t.Duration(true), 2.f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(x, 5.f);
    Seconds(1.f);
    EXPECT_FLOAT_EQ(x, 5.f);
    // x is 5 both on the way out and on the way back, so the loop count is what tells the two
    // apart.
    EXPECT_EQ(t.CompletedLoops(), 1);
    Seconds(0.5f);
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(done, 1);
}

// A round takes 32 frames. Going back, "middle" is passed again at 48. Callbacks at a turning
// point do not repeat: "end" is marked once at 32 and "start" not again at 64. An odd number of
// rounds ends at 10, an even one at 0.
TEST_F(TweenTest, AYoyoSequencePlaysBackwardsThroughItsCallbacks) {
    // Two rounds end back at the start; a third turns forward again and passes every moment anew.
    struct Case {
        int rounds;
        std::vector<Marked> marks;  // frames counted from the case's start
        float end;
    } cases[] = {
        {2, {{"start", 1}, {"middle", 16}, {"end", 32}, {"middle", 48}, {"done", 64}}, 0.f},
        {3,
         {{"start", 1}, {"middle", 16}, {"end", 32}, {"middle", 48}, {"middle", 80}, {"end", 96}, {"done", 96}},
         10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounds);
        // The fixture's marks are shared by both cases, so the first one's must be cleared.
        marks.clear();
        const long start = Time::FrameCount();
        SceneObject& o = Make("o");
        Sequence::Create()
            .ThenCall(Mark("start"))
            .Then(ObjectTweens::LocalMoveX(o, 10.f, 0.5f).Eased(Ease::Linear))
            .CallAt(0.25f, Mark("middle"))
            .ThenCall(Mark("end"))
            .Repeat(c.rounds, LoopType::Yoyo)
            .WhenDone(Mark("done"));
        // Stops half way through the last round, where x is 5 in either direction.
        Seconds(0.5f * static_cast<float>(c.rounds) - 0.25f);
        EXPECT_FLOAT_EQ(o.LocalPosition().x, 5.f);
        Seconds(0.25f);
        EXPECT_EQ(o.LocalPosition().x, c.end);
        std::vector<Marked> expected = c.marks;
        // Marks hold absolute frame numbers, so the expected ones are shifted by the frames
        // already played.
        for (Marked& m : expected) m.frame += start;
        EXPECT_EQ(marks, expected);
    }
}

TEST_F(TweenTest, ARestartingLoopPutsItsTargetsBackToTheirStartValues) {
    SceneObject& broom = Make("broom");
    int on = 0, off = 0;
    // A round lasts 0.75 s. At 1.25 s the second round is 0.5 s in: past its wait and half way
    // through the move, so x is 5 and "on" has counted twice. The callbacks refer to locals, so
    // this looping sequence must not be stepped after the test body returns.
    Sequence fly = Sequence::Create()
                       .ThenWait(0.25f)
                       .ThenCall([&] { ++on; })
                       .Then(ObjectTweens::LocalMoveX(broom, 10.f, 0.5f).Eased(Ease::Linear))
                       .ThenCall([&] { ++off; })
                       .Repeat(-1);
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(broom.LocalPosition().x, 0.f);  // the round ended and the next began at the start
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 1);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(broom.LocalPosition().x, 5.f);
    EXPECT_EQ(on, 2);
    EXPECT_EQ(fly.CompletedLoops(), 1);
}

TEST_F(TweenTest, ARestartReturnsASharedTargetToTheEarliestStartValue) {
    SceneObject& o = Make("o");
    // The first move starts at 0 and the second at 5, on the same x. On restart, putting back the
    // second's start value last would leave 5, so the earliest one has to win.
    Sequence::Create()
        .Then(ObjectTweens::LocalMoveX(o, 5.f, 0.25f).Eased(Ease::Linear))
        .Then(ObjectTweens::LocalMoveX(o, 10.f, 0.25f).Eased(Ease::Linear))
        .Repeat(2);
    // One frame before the round ends, the second move is at 15/16: 5 + 5 * 15/16 = 9.6875.
    Frames(31);
    EXPECT_GT(o.LocalPosition().x, 9.f);
    Frames(1);
    EXPECT_EQ(o.LocalPosition().x, 0.f);
    Frames(1);
    // One frame into the first move again: 1/16 of the way to 5.
    EXPECT_FLOAT_EQ(o.LocalPosition().x, 5.f / 16.f);
}

TEST_F(TweenTest, APausedTweenWaits) {
    float x = 0.f;
    Tween t = TweenManager::To<float>([&] { return x; }, [&](const float& v) { x = v; }, 1.f, 1.f).Eased(Ease::Linear);
    Seconds(0.25f);
    t.Pause();
    // Pausing keeps the tween alive, so the handle can resume it.
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    t.Play();
    Seconds(0.25f);
    // The half second spent paused does not count: 0.25 s before and 0.25 s after give 0.5.
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenTest, ASequenceRefusesItemsOnceItPlays) {
    Sequence s = Sequence::Create();
    s.ThenWait(0.5f);
    // The first frame ends the building phase; until then items can still be added.
    Frames(1);
    // The late call returns normally and reports its refusal in the debug log.
    s.ThenCall([] {});
    EXPECT_TRUE(DebugLog::Contains("Sequence: cannot append a callback: the sequence is already playing"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
}
