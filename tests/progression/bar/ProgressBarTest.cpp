/*
 * Drives a progress bar through real frames and checks its fill, its pointer marks and the moments
 * its callbacks arrive. The fixture wires the bar from plain objects and two templates, then runs
 * one frame so that the bar can place its socket. Tests lay out pointers with SetUpProgressBar,
 * advance with UpProgress and leave the level with NextLevelTransition, moving the clock in
 * between. A shared recorder notes the callbacks by name and time, so both their order and their
 * spacing can be compared.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/glm.hpp>
#include <vector>

#include "game/GameTest.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Template.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/TextLabel.h"
#include "progression/ProgressBar.h"
#include "progression/ProgressPointer.h"

using testing_support::EventRecorder;
using testing_support::GameFrameTest;
using testing_support::STEP;

namespace {

// A line 800 units long (a picture 800 px wide); one fill step takes 1 s, each wobble 0.5 s.
constexpr float LINE = 800.f;
constexpr float F = 1.f;
constexpr float R = 0.5f;

class ProgressBarTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        engine::SceneObject& root = Make("ProgressBar");
        bar = &root.AddComponent<ProgressBar>();
        // The sprite's width is where the bar's length of 800 comes from, so expected pointer
        // positions are multiples of LINE.
        bar->_fillLine = &Make("FillLine", &root).AddComponent<engine::Image>(engine::Sprite{"line", {LINE, 24.f}});
        bar->_fillEnd = &Make("FillEnd", &root).AddComponent<engine::Image>(engine::Sprite{"end", {40.f, 24.f}});
        socket = &Make("Pointers", &root);
        // The y and z offsets are not zero so that a test can tell whether placing the socket
        // changes x alone.
        socket->SetLocalPosition({0.f, 5.f, 2.f});
        bar->_pointersSocket = socket;
        bar->_currentLevelNumber = &Make("CurrentLevel", &root).AddComponent<engine::TextLabel>();
        bar->_nextLevelNumber = &Make("NextLevel", &root).AddComponent<engine::TextLabel>();
        bar->curLocIcon = &Make("CurIcon", &root).AddComponent<engine::Image>();
        bar->nextLocIcon = &Make("NextIcon", &root).AddComponent<engine::Image>();
        bar->_pointerPrefab = engine::Template::Build("Pointer", [](engine::SceneObject& p) {
            auto& pointer = p.AddComponent<ProgressPointer>();
            engine::SceneObject& check = p.CreateChild("Check");
            // A new pointer's check starts inactive, in line with the false marks expected of
            // pointers not yet reached.
            check.SetActive(false);
            pointer._pointerCheckSlot = &check;
        });
        bar->_plumParticle = engine::Template::Build("Plum", [](engine::SceneObject& p) {
            // This offset is looked for again in the level change, where the copy under the next
            // icon must still have it as its local position.
            p.SetLocalPosition({0.f, 30.f, 0.f});
            p.AddComponent<engine::ParticleEffect>("plum", 1.5f);
        });
        bar->_baseFillingSpeed = F;
        bar->_baseRotationSpeed = R;
        Frames(1);  // the bar places its socket before its first frame
    }

    float LineFill() const { return bar->_fillLine->fillAmount; }
    float EndFill() const { return bar->_fillEnd->fillAmount; }
    // One flag per pointer in index order, which is left to right along the line, so a whole row
    // can be compared at once.
    std::vector<bool> Marks() const {
        std::vector<bool> marks;
        for (int i = 0; i < bar->PointerCount(); ++i) marks.push_back(bar->Pointer(i)->IsChecked());
        return marks;
    }
    // Objects already marked for destruction can still be in the child list during the same frame,
    // so they are left out. The end callback of the level change needs this, as it looks right
    // after the pointers are removed.
    int LivePointerObjects() const {
        int n = 0;
        for (std::size_t i = 0; i < socket->ChildCount(); ++i) n += socket->Child(i)->IsDestroying() ? 0 : 1;
        return n;
    }

    // Set in SetUp and not owned here: both point to things that belong to the scene objects made
    // there.
    ProgressBar* bar = nullptr;
    engine::SceneObject* socket = nullptr;
    EventRecorder recorder;
};

TEST_F(ProgressBarTest, SocketSitsAtTheLeftEndOfTheCentredLine) {
    EXPECT_FLOAT_EQ(bar->ProgressLineLength(), LINE);
    EXPECT_EQ(socket->LocalPosition(), glm::vec3(-0.5f * LINE, 5.f, 2.f));
}

// One bar layout and what it must show. The checked field is the index of the last pointer
// reached, with -1 for none. Places are fractions of the line: pointer i of n sits at (i + 1) / (n
// + 1), so four pointers stand at 0.2, 0.4, 0.6 and 0.8. The fill equals the place of the checked
// pointer, or 0 when there is none.
struct Layout {
    int pointers;
    int checked;
    std::vector<float> places;
    std::vector<bool> marks;
    float fill;
};
// GoogleTest prints the parameter through this operator, which makes a failing layout readable.
std::ostream& operator<<(std::ostream& out, const Layout& l) {
    return out << l.pointers << " pointers, reached " << l.checked;
}

class ProgressBarLayoutTest : public ProgressBarTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(ProgressBarLayoutTest, PointersDivideTheLineIntoEqualParts) {
    const Layout& layout = GetParam();
    bar->SetUpProgressBar(layout.pointers, layout.checked, engine::Sprite{"arena0", {64.f, 64.f}},
                          engine::Sprite{"arena1", {64.f, 64.f}});

    // Stops here on a wrong count, because the loop below indexes the bar's pointers by the
    // expected number.
    ASSERT_EQ(bar->PointerCount(), layout.pointers);
    for (int i = 0; i < layout.pointers; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(bar->Pointer(i)->PositionOnProgressBar(), layout.places[static_cast<std::size_t>(i)]);
        EXPECT_EQ(bar->Pointer(i)->Object().Parent(), socket);
        // The socket stands at the line's left end, so a pointer's local x is simply its share of
        // the length: 0.2 * 800 = 160.
        EXPECT_FLOAT_EQ(bar->Pointer(i)->Object().LocalPosition().x, LINE * layout.places[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(Marks(), layout.marks);
    EXPECT_FLOAT_EQ(LineFill(), layout.fill);  // at once, before any frame
    EXPECT_EQ(bar->CurProgressPointer(), layout.checked);
    EXPECT_EQ(bar->curLocIcon->sprite.name, "arena0");
    EXPECT_EQ(bar->nextLocIcon->sprite.name, "arena1");
    EXPECT_TRUE(engine::DebugLog::Contains("FillLine length800"));
}

// No pointer reached, some reached, and all reached. In the last case the fill is 5/6 and not 1:
// the stretch after the last pointer is filled by the completing step, not by the layout.
INSTANTIATE_TEST_SUITE_P(Layouts, ProgressBarLayoutTest,
                         ::testing::Values(Layout{3, -1, {0.25f, 0.5f, 0.75f}, {false, false, false}, 0.f},
                                           Layout{4, 1, {0.2f, 0.4f, 0.6f, 0.8f}, {true, true, false, false}, 0.4f},
                                           Layout{5, 4, {1 / 6.f, 2 / 6.f, 3 / 6.f, 4 / 6.f, 5 / 6.f},
                                                  {true, true, true, true, true}, 5 / 6.f}));

TEST_F(ProgressBarTest, AStepFillsToTheNextPointerAndMarksItAtTheEnd) {
    bar->SetUpProgressBar(3, 0, {}, {});
    bar->UpProgress(recorder.Hook("callback"));

    Seconds(F / 2);
    // Only bounds are checked here, so the test does not depend on how the fill is eased between
    // 0.25 and 0.5.
    EXPECT_GT(LineFill(), 0.25f);
    EXPECT_LT(LineFill(), 0.5f);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));

    Seconds(F / 2);
    EXPECT_FLOAT_EQ(LineFill(), 0.5f);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, false}));
    // Waits two more steps so that a callback arriving late would be noticed too.
    Seconds(2 * F);
    EXPECT_EQ(recorder.CountOf("callback"), 0u);  // not the last pointer
    EXPECT_FLOAT_EQ(EndFill(), 0.f);
}

TEST_F(ProgressBarTest, TheCompletingStepFillsLineAndEndPieceThenCallsBack) {
    bar->SetUpProgressBar(3, 1, {}, {});
    const double start = Now();
    bar->UpProgress(recorder.Hook("callback"));

    // From pointer 1 at 0.5 the step has three stretches: 0.5 s to the last pointer at 0.75, 0.25
    // s to the end of the line, and 0.25 s for the end piece. The end piece must stay empty until
    // the line is full, and the callback waits for both.
    Seconds(F / 2);
    EXPECT_FLOAT_EQ(LineFill(), 0.75f);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, true}));
    Seconds(F / 4);
    EXPECT_FLOAT_EQ(LineFill(), 1.f);
    EXPECT_FLOAT_EQ(EndFill(), 0.f);
    EXPECT_EQ(recorder.CountOf("callback"), 0u);
    Seconds(F / 4);
    EXPECT_FLOAT_EQ(EndFill(), 1.f);
    ASSERT_EQ(recorder.CountOf("callback"), 1u);
    EXPECT_DOUBLE_EQ(recorder.TimeOf("callback") - start, F);  // the whole step takes F, like any other
}

TEST_F(ProgressBarTest, AStepDuringTheRunningFillMarksThePreviousPointerAtOnce) {
    bar->SetUpProgressBar(3, -1, {}, {});
    bar->UpProgress();
    Seconds(F / 4);
    // The case needs a fill that is still running; had it finished, the second call would be an
    // ordinary step.
    ASSERT_LT(LineFill(), 0.25f);

    bar->UpProgress();
    // No frame has run since the second call, so the jump to 0.25 and the first mark must happen
    // inside the call itself.
    EXPECT_FLOAT_EQ(LineFill(), 0.25f);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));

    Frames(1);
    EXPECT_GT(LineFill(), 0.25f);  // the new fill starts from the previous pointer
    Seconds(F);
    EXPECT_FLOAT_EQ(LineFill(), 0.5f);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, false}));
}

// With 0 pointers the current index is -1, with 3 it is 2. Either way it is the last index there
// is, so a step has no next pointer to go to: it logs a line, and leaves index, fill and callback
// untouched.
TEST_F(ProgressBarTest, AFullOrEmptyBarOnlyWritesItsLine) {
    for (int pointers : {0, 3}) {
        SCOPED_TRACE(pointers);
        // Without clearing, the second pass would find the line logged by the first.
        engine::DebugLog::Clear();
        bar->SetUpProgressBar(pointers, pointers - 1, {}, {});
        const float fill = LineFill();
        bar->UpProgress(recorder.Hook("callback"));
        Seconds(2 * F);
        EXPECT_TRUE(engine::DebugLog::Contains("Progress bar is fully filled!"));
        EXPECT_EQ(bar->CurProgressPointer(), pointers - 1);
        EXPECT_FLOAT_EQ(LineFill(), fill);
    }
    EXPECT_EQ(recorder.CountOf("callback"), 0u);
}

TEST_F(ProgressBarTest, TheLevelChangeEndsUprightEmptyAndWithoutPointers) {
    bar->SetUpProgressBar(3, 1, {}, {});
    bar->UpProgress([this] {
        recorder.Record("filled");
        bar->NextLevelTransition(
            [this] {
                recorder.Record("midway");
                // Euler angles are read back in 0..360, so a tilt of -4.5 degrees shows as 355.5.
                EXPECT_NEAR(bar->Object().LocalEulerAngles().z, 360.f - 4.5f, 1e-3f);
                // A failed ASSERT returns from this lambda only; it protects the Child(0) call
                // below, and the test itself goes on.
                ASSERT_EQ(bar->nextLocIcon->Object().ChildCount(), 1u);
                EXPECT_EQ(bar->nextLocIcon->Object().Child(0)->LocalPosition(), glm::vec3(0.f, 30.f, 0.f));
            },
            [this] {
                recorder.Record("end");
                const glm::quat upright = bar->Object().LocalRotation();
                // The quaternions q and -q are the same rotation, so w may be 1 or -1 when the bar
                // is upright.
                EXPECT_NEAR(std::abs(upright.w), 1.f, 1e-6f);
                EXPECT_FLOAT_EQ(LineFill(), 0.f);
                EXPECT_FLOAT_EQ(EndFill(), 0.f);
                EXPECT_EQ(bar->PointerCount(), 0);
                EXPECT_EQ(LivePointerObjects(), 0);
                EXPECT_EQ(bar->CurProgressPointer(), -1);
                // Rebuilding from inside the callback requires the transition to have finished its
                // own clearing first, or it would wipe the new pointers.
                bar->SetUpProgressBar(4, -1, engine::Sprite{"arena1", {}}, engine::Sprite{"arena2", {}});
            });
    });
    // One fill step and three wobbles make 2.5 s; the four extra frames leave room for the
    // hand-over between the phases.
    Seconds(F + 3 * R + 4 * STEP);

    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"filled", "midway", "end"}));
    EXPECT_DOUBLE_EQ(recorder.TimeOf("midway") - recorder.TimeOf("filled"), R);
    EXPECT_DOUBLE_EQ(recorder.TimeOf("end") - recorder.TimeOf("filled"), 3 * R);
    // The rebuild in the end callback stands: four fresh pointers, nothing reached.
    EXPECT_EQ(bar->PointerCount(), 4);
    // By now the old pointers must be really gone from the child list, so the plain count is used
    // instead of LivePointerObjects.
    EXPECT_EQ(socket->ChildCount(), 4u);
    EXPECT_EQ(Marks(), (std::vector<bool>(4, false)));
    EXPECT_EQ(bar->nextLocIcon->sprite.name, "arena2");
    EXPECT_EQ(bar->nextLocIcon->Object().ChildCount(), 1u);  // the plume stays on the icon
}

// The number passed in is the next level. It appears on the next label after one wobble, the
// current label shows one less after the second, and the end callback comes with the third.
TEST_F(ProgressBarTest, TheLevelNumberChangeShowsBothNumbers) {
    bar->SetUpProgressBar(3, 2, {}, {});
    bar->NextLevelTransition(4, recorder.Hook("end"));
    Seconds(R);
    EXPECT_EQ(bar->_nextLevelNumber->text, "4");
    EXPECT_TRUE(bar->_currentLevelNumber->text.empty());
    Seconds(R);
    EXPECT_EQ(bar->_currentLevelNumber->text, "3");
    EXPECT_EQ(recorder.CountOf("end"), 0u);
    Seconds(R);
    EXPECT_EQ(recorder.CountOf("end"), 1u);
    EXPECT_EQ(bar->PointerCount(), 0);
    EXPECT_FLOAT_EQ(LineFill(), 0.f);
    EXPECT_TRUE(bar->nextLocIcon->Object().ChildCount() == 0);  // no plume in this variant
}

}  // namespace

// Reaches the layout with explicit places, which the menu itself does not use.
struct ProgressBarInspector {
    // Passes both arguments on unchanged, so a test can give a count that does not match the
    // number of places.
    static void Place(ProgressBar& bar, int n, const std::vector<float>& places) { bar.SetUpProgressBar(n, places); }
};

namespace {

TEST_F(ProgressBarTest, ExplicitPlacesNeedOnePerPointer) {
    ProgressBarInspector::Place(*bar, 2, {0.1f, 0.9f});
    ASSERT_EQ(bar->PointerCount(), 2);
    EXPECT_FLOAT_EQ(bar->Pointer(1)->Object().LocalPosition().x, 0.9f * LINE);
    // Must come before the second layout, which logs this very line; the log is not cleared in
    // between.
    EXPECT_FALSE(engine::DebugLog::Contains("You must give Positions for all of the pointers"));

    ProgressBarInspector::Place(*bar, 3, {0.5f});
    EXPECT_TRUE(engine::DebugLog::Contains("You must give Positions for all of the pointers"));
    EXPECT_EQ(bar->PointerCount(), 1);  // only the places given get a pointer
    EXPECT_EQ(bar->CurProgressPointer(), -1);
}

}  // namespace
