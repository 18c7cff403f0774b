/*
 * Plays the tutorial duel frame by frame in a small hand-built scene and checks its lessons, hits,
 * ending and change of scene. Loading the tutorial scene runs BuildTutorial, which wires the
 * components together and leaves pointers to them in g_scene. The fixture's helpers then press the
 * screen, raise the stroke detector's events directly and step the clock, and the tests read the
 * state that results. A test has to call Open before it reads g_scene, which until then is empty
 * or left over from an earlier test.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "WizardKit.h"
#include "duel/CharacterStatus.h"
#include "game/GameTest.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Finger.h"
#include "platform/input/StrokeDetector.h"
#include "platform/input/StrokeShape.h"
#include "platform/input/TouchInput.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/Canvas.h"
#include "platform/presentation/Haptics.h"
#include "platform/presentation/LineStrip.h"
#include "platform/presentation/TextLabel.h"
#include "platform/store/Profile.h"
#include "platform/tween/AnimationCurve.h"
#include "tutorial/ScarecrowController.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialPlayerController.h"

using testing_support::EventRecorder;
using testing_support::GameFrameTest;
using testing_support::STEP;

namespace {

constexpr int TUTORIAL_SCENE = 1;
constexpr int MAIN_SCENE = 2;
// A cast lands this long after the stroke: launch delay 0.25 s + flight 0.5 s.
constexpr float HIT_TIME = 0.75f;
// Holds the same corners in the same order as the kit's first level-one spell; the tests compare
// the points exactly, so the two must change together.
const std::vector<glm::vec2> SQUARE{{-1.f, 1.f}, {1.f, 1.f}, {1.f, -1.f}, {-1.f, -1.f}};

// The tutorial scene as the designer lays it out, small: the controller and its screens, the
// wizard with its stroke shape and detector, and the practice target with its panel.
struct TutorialScene {
    // The scene owns the objects behind these pointers. A reload sets them all again, so one kept
    // from before must not be followed.
    TutorialController* controller = nullptr;
    TutorialPlayerController* wizard = nullptr;
    ScarecrowController* target = nullptr;
    engine::StrokeDetector* detector = nullptr;
    engine::StrokeShape* shape = nullptr;
    engine::SceneObject* head = nullptr;
};

// The scene builder takes only the scene, so the target's hit points reach it through this global
// and have to be set before the load.
int g_targetHp = 25;
TutorialScene g_scene;

void BuildTutorial(engine::Scene& scene) {
    TutorialScene& s = g_scene;
    // The wizard is added before the controller: the controller still wakes first.
    engine::SceneObject& gameUI = scene.CreateObject("GameUI");
    engine::SceneObject& shapeObject = scene.CreateObject("Shape", &gameUI);
    s.shape = &shapeObject.AddComponent<engine::StrokeShape>();
    auto& visual = shapeObject.AddComponent<engine::LineStrip>();
    engine::SceneObject& detectorObject = scene.CreateObject("Detector", &gameUI);
    s.detector = &detectorObject.AddComponent<engine::StrokeDetector>();
    s.detector->shape = s.shape;

    engine::SceneObject& wizardObject = scene.CreateObject("Wizard");
    wizardObject.SetTag("Player");
    wizard_kit::RigDuellist(wizardObject, true);
    s.wizard = &wizardObject.AddComponent<TutorialPlayerController>();
    s.wizard->_detector = s.detector;
    s.wizard->_playerShapeToDraw = s.shape;
    // A straight line from 0 to 1 makes the glow's growth proportional to the point count, which
    // the figures in the glow test depend on.
    s.wizard->_curve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    s.wizard->_shapePanel = &scene.CreateObject("ShapePanel", &gameUI);
    s.wizard->_name = "Apprentice";
    s.wizard->_characterStatus = &wizard_kit::MakeStatus(scene.CreateObject("WizardStatus", &gameUI));
    s.wizard->_encourageMessage = &scene.CreateObject("Message", &gameUI).AddComponent<engine::TextLabel>();

    engine::SceneObject& targetObject = scene.CreateObject("Scarecrow");
    targetObject.SetTag("Enemy");
    targetObject.SetPosition({0.f, 0.f, 6.f});
    s.head = &scene.CreateObject("Head", &targetObject);
    s.head->SetLocalPosition({0.f, 2.f, 0.f});
    engine::SceneObject& statusObject = scene.CreateObject("EnemyStatus");
    // Canvas and status panel sit on one object, so the sorting order and active state the tests
    // read through _enemyStatus are those of the target's own panel.
    auto& statusCanvas = statusObject.AddComponent<engine::Canvas>();
    s.target = &targetObject.AddComponent<ScarecrowController>();
    s.target->_characterStatus = &wizard_kit::MakeStatus(statusObject);
    s.target->_hp = g_targetHp;
    s.target->_name = "Scarecrow";
    s.target->_head = s.head;

    engine::SceneObject& tutorialObject = scene.CreateObject("Tutorial");
    s.controller = &tutorialObject.AddComponent<TutorialController>();
    TutorialController& c = *s.controller;
    c._gameUI = &gameUI;
    c._endUI = &scene.CreateObject("EndUI");
    c._endUI->SetActive(false);
    c._fadePanel = &scene.CreateObject("Fade");
    c._fadePanel->SetActive(false);
    c._drawingHand = &scene.CreateObject("Hand", &gameUI);
    c._drawingHand->SetActive(false);
    c._shapeToDraw = s.shape;
    c._shapeVisual = &visual;
    c._tutorialInstructionsDraw = &scene.CreateObject("DrawInstruction", &gameUI);
    c._tutorialInstructionsDraw->SetActive(false);
    engine::SceneObject& attack = scene.CreateObject("AttackInstruction", &gameUI);
    attack.SetActive(false);
    c._tutorialInstructionsAttack = &attack.AddComponent<engine::TextLabel>();
    c._enemyStatus = &statusCanvas;
}

class TutorialTest : public GameFrameTest {
protected:
    // The base setup goes first because it resets the engine, and the scenes are registered after
    // that. The hit points are set back because an earlier test in the process may have changed
    // them.
    void SetUp() override {
        GameFrameTest::SetUp();
        g_targetHp = 25;
        engine::SceneManager::Register(TUTORIAL_SCENE, "Tutorial", BuildTutorial);
        engine::SceneManager::Register(MAIN_SCENE, "Main", [](engine::Scene& scene) { scene.CreateObject("MainMenu"); });
    }

    // Opens the tutorial and runs its first frame (StartGame, the draw lesson, the load's wait).
    TutorialScene& Open(int targetHp = 25) {
        g_targetHp = targetHp;
        engine::SceneManager::LoadNow(TUTORIAL_SCENE);
        Frames(1);
        return g_scene;
    }

    TutorialController& C() { return *g_scene.controller; }
    // Press and release get a frame each, so a touch takes two frames, 1/32 s at normal speed, and
    // the call returns after the release frame.
    void Touch(glm::vec2 at = {500.f, 900.f}) {
        engine::TouchInput::Press(7, at);
        Frames(1);
        engine::TouchInput::Release(7, at);
        Frames(1);
    }
    // What the stroke detector reports for a recognised stroke.
    void Stroke(float successRate) {
        // Raising the event skips the recogniser: the test picks the success rate itself, and no
        // points or touches are involved.
        engine::Finger finger;
        g_scene.detector->OnDetected.Raise(finger, successRate);
    }
    void Miss() {
        engine::Finger finger;
        g_scene.detector->OnNotDetected.Raise(finger, 0.f);
    }
    bool DrawLessonShown() {
        return C().isShowingTutorialDraw && C()._fadePanel->ActiveSelf() && C()._tutorialInstructionsDraw->ActiveSelf() &&
               C()._shapeVisual->sortingOrder == 1;
    }
    void ExpectDrawLessonHidden() {
        EXPECT_FALSE(C().isShowingTutorialDraw);
        EXPECT_FALSE(C()._fadePanel->ActiveSelf());
        EXPECT_FALSE(C()._tutorialInstructionsDraw->ActiveSelf());
        EXPECT_FALSE(C()._tutorialInstructionsAttack->Object().ActiveSelf());
        EXPECT_FALSE(C()._drawingHand->ActiveSelf());
        EXPECT_EQ(C()._shapeVisual->sortingOrder, 0);
        EXPECT_EQ(C()._tutorialInstructionsDraw->LocalScale(), glm::vec3(1.f));
    }
    std::size_t ShapeSize() const { return g_scene.shape->Points()->size(); }

    // Built with the fixture object, so the catalogues are in place before SetUp runs and are
    // removed only after TearDown.
    wizard_kit::Kit kit;
    EventRecorder recorder;
};

TEST_F(TutorialTest, TheFirstShapeIsTheFirstLevelOneSpellAndTheDrawLessonShows) {
    Open();
    EXPECT_EQ(*g_scene.shape->Points(), SQUARE);
    EXPECT_TRUE(DrawLessonShown());
    EXPECT_EQ(g_scene.target->Hp(), 25);
    EXPECT_EQ(g_scene.target->CharacterStatus()->_hpField->text, "25/25");
    EXPECT_EQ(g_scene.wizard->CharacterStatus()->_nameField->text, "Apprentice");
    EXPECT_EQ(g_scene.wizard->CurrentHP(), 100);  // base stats, nothing saved is read
}

TEST_F(TutorialTest, TheHandTracesAFourPointShapeInLoopsOf2Point8Seconds) {
    Open();
    EXPECT_FLOAT_EQ(C().HandLoopDuration(), 2.8f);
    engine::SceneObject& hand = *C()._drawingHand;
    // The shape's points lie at plus or minus 1 and the hand is expected at 80 times that, so (-1,
    // 1) becomes (-80, 80).
    const glm::vec3 first{-80.f, 80.f, 0.f};
    const glm::vec3 last{-80.f, -80.f, 0.f};
    // Sampled a frame away from each moment, in the first and the second loop.
    struct Sample {
        float at;
        bool shown;
        std::optional<glm::vec3> place;
    };
    // Times count from the end of Open's first frame. The hand appears between 0.28 and 0.32 s and
    // is hidden again when the loop ends at 2.8 s. The last three samples lie 0.02, 0.28 and 0.32
    // s into the second loop, so 3.08 and 3.12 repeat the first two checks.
    const std::vector<Sample> samples{{0.28f, false, first}, {0.32f, true, first},  {0.78f, true, first},
                                      {1.05f, true, std::nullopt}, {2.32f, true, last},   {2.78f, true, last},
                                      {2.82f, false, first}, {3.08f, false, first}, {3.12f, true, first}};
    const double start = Now();
    for (const Sample& s : samples) {
        // Each wait is worked out from the fixed start, so rounding up to whole frames does not
        // add up from sample to sample. The first, 0.28 s, is 17.92 frames long, so it is read
        // after 18 frames, at 0.28125 s.
        Seconds(static_cast<float>(start + s.at - Now()));
        SCOPED_TRACE(s.at);
        EXPECT_EQ(hand.ActiveSelf(), s.shown);
        if (s.place) {
            EXPECT_NEAR(hand.LocalPosition().x, s.place->x, 1e-3f);
            EXPECT_NEAR(hand.LocalPosition().y, s.place->y, 1e-3f);
        } else {
            EXPECT_NE(hand.LocalPosition(), first);  // on its way to the second point
        }
    }
}

TEST_F(TutorialTest, ATouchHidesTheDrawLessonAtOnce) {
    Open();
    Seconds(0.5f);
    ASSERT_NE(C()._tutorialInstructionsDraw->LocalScale(), glm::vec3(1.f));  // pulsing
    engine::TouchInput::Press(7, {500.f, 900.f});
    Frames(1);
    ExpectDrawLessonHidden();
    Seconds(1.f);
    ExpectDrawLessonHidden();  // the pulse and the hand's loop are gone too
    engine::TouchInput::Release(7, {500.f, 900.f});
}

TEST_F(TutorialTest, FourSecondsWithoutTouchesBringTheDrawLessonBackOnce) {
    Open();
    auto watch = C().Inactivity.Subscribe(recorder.Hook("Inactivity"));
    Touch();
    const double lastTouch = Now();
    // 3.9 s rounds up to 250 frames, about 3.906 s, which is short of the pause; the next 0.2 s
    // adds 13 frames and brings it to about 4.109 s, past it.
    Seconds(3.9f);
    EXPECT_EQ(recorder.CountOf("Inactivity"), 0u);
    Seconds(0.2f);
    ASSERT_EQ(recorder.CountOf("Inactivity"), 1u);
    // The touch's own frame counts too: the pause is over in the first frame past 4 s.
    EXPECT_NEAR(recorder.TimeOf("Inactivity") - lastTouch, 4.0, STEP);
    EXPECT_TRUE(DrawLessonShown());
    Seconds(10.f);
    EXPECT_EQ(recorder.CountOf("Inactivity"), 1u);  // the count grows without firing while it shows
    Touch();
    Seconds(4.2f);
    EXPECT_EQ(recorder.CountOf("Inactivity"), 2u);
}

TEST_F(TutorialTest, TheFirstCastShowsTheAttackLessonInSlowMotion) {
    Open();
    Touch();
    // Later waits are computed from this moment instead of being added up, so the frames spent on
    // strokes and touches in between do not shift the checks.
    const double cast = Now();
    Stroke(0.9f);
    Frames(1);
    EXPECT_EQ(ShapeSize(), 0u);  // cleared at once
    Seconds(0.5f);
    EXPECT_EQ(g_scene.wizard->EncourageMessage()->text, "Awesome!");
    EXPECT_FALSE(C().isShowingTutorialAttack);

    // The lesson opens 0.7 s after the cast, just ahead of the hit at 0.75 s, so this looks one
    // frame past the opening.
    Seconds(static_cast<float>(cast + 0.7 + STEP - Now()));
    EXPECT_TRUE(C().isShowingTutorialAttack);
    EXPECT_TRUE(C().isFirstCastPerformed);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), TutorialController::ATTACK_TIME_SCALE);
    EXPECT_TRUE(C()._fadePanel->ActiveSelf());
    EXPECT_EQ(C()._enemyStatus->sortingOrder, 2);

    // Touching during the lesson changes nothing.
    Touch();
    EXPECT_TRUE(C().isShowingTutorialAttack);
    EXPECT_TRUE(C()._fadePanel->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), TutorialController::ATTACK_TIME_SCALE);

    Seconds(0.5f);
    EXPECT_EQ(C()._tutorialInstructionsAttack->text, TutorialController::ATTACK_TEXT);
    EXPECT_EQ(g_scene.target->Hp(), 15);  // the cast landed meanwhile

    // Stops just short of 2.2 s after the stroke, where the shape must still be empty; the two
    // steps that follow carry the clock across that mark.
    Seconds(static_cast<float>(cast + 2.2 - STEP - Now()));
    EXPECT_EQ(ShapeSize(), 0u);
    Seconds(2 * STEP);
    EXPECT_GT(ShapeSize(), 0u);  // the next shape, 2.2 s after the stroke
    Seconds(0.02f);
    EXPECT_FALSE(C().isShowingTutorialAttack);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(C()._fadePanel->ActiveSelf());
    EXPECT_EQ(C()._enemyStatus->sortingOrder, 0);
}

TEST_F(TutorialTest, OnlyTheFirstCastShowsTheAttackLesson) {
    // With 100 hit points the target outlives both casts, so the end of the duel cannot be what
    // keeps the second lesson away.
    Open(100);
    Touch();
    Stroke(0.9f);
    Seconds(2.5f);
    ASSERT_TRUE(C().isFirstCastPerformed);
    ASSERT_FALSE(C().isShowingTutorialAttack);
    Stroke(0.9f);
    Seconds(1.f);
    EXPECT_FALSE(C().isShowingTutorialAttack);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(TutorialTest, ATargetOf25FallsOnTheThirdHitEvenWhenCritical) {
    Open(25);
    auto watch = C().EndGame.Subscribe(recorder.Hook("EndGame"));
    Touch();
    // A hit takes 10, critical or not: 25 falls to 15, then to 5, and the third hit stops at 0
    // instead of going to -5. EndGame must be raised only with that last hit.
    const std::vector<int> expected{15, 5, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        Stroke(i == 1 ? 0.99f : 0.6f);  // the second one always critical
        Seconds(HIT_TIME + STEP);
        EXPECT_EQ(g_scene.target->Hp(), expected[i]);
        EXPECT_EQ(recorder.CountOf("EndGame"), i + 1 == expected.size() ? 1u : 0u);
        // Together with the wait for the hit this is more than 2.2 s since the stroke, so the next
        // shape is back before the loop strokes again. After the last hit it gives the closing
        // message and the wizard's turn time to finish.
        Seconds(2.2f);
    }
    EXPECT_EQ(g_scene.target->CharacterStatus()->_hpField->text, "0/25");
    EXPECT_EQ(engine::Haptics::CountOf(engine::HapticKind::MediumImpact), 3u);
    EXPECT_EQ(g_scene.wizard->EncourageMessage()->text, "You Win!");
    EXPECT_NEAR(g_scene.wizard->Object().EulerAngles().y, 155.f, 1e-3f);
    EXPECT_EQ(ShapeSize(), 0u);
}

TEST_F(TutorialTest, AfterTheFallPausesAndTouchesDoNothing) {
    Open(10);
    Touch();
    Stroke(0.6f);
    Seconds(HIT_TIME + STEP);
    ASSERT_EQ(g_scene.target->Hp(), 0);

    EXPECT_TRUE(C().Inactivity.Empty());  // a pause now reaches no lesson
    Seconds(6.f);  // well past an inactivity pause
    EXPECT_FALSE(C().isShowingTutorialDraw);
    EXPECT_FALSE(C()._drawingHand->ActiveSelf());

    engine::Animator* animator = g_scene.wizard->Object().GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    engine::TouchInput::Press(7, {500.f, 900.f});
    Frames(2);
    EXPECT_FALSE(animator->GetBool("isCastingSpell"));
    engine::TouchInput::Release(7, {500.f, 900.f});
    Stroke(1.f);
    // Three seconds is longer than the 2.2 s after which a shape returns in a running duel, so an
    // empty shape here is not simply an early look.
    Seconds(3.f);
    EXPECT_EQ(ShapeSize(), 0u);
    EXPECT_EQ(engine::SceneManager::Active()->Find("AimedAtEnemy"), nullptr);
}

TEST_F(TutorialTest, TheEndScreenFollowsAtNormalSpeedEvenIfTheTargetFellMidLesson) {
    Open(10);
    Touch();
    Stroke(0.6f);
    Seconds(HIT_TIME + STEP);  // the lesson began at 0.7 s, the hit at 0.75 s ends the duel
    ASSERT_EQ(g_scene.target->Hp(), 0);
    const double fell = Now();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), TutorialController::ATTACK_TIME_SCALE);  // the lesson never ended
    EXPECT_FALSE(C()._endUI->ActiveSelf());

    // The delay of the end screen counts from the fall, not from the stroke. Slow motion is still
    // on at the fall, so the ending itself has to put the time scale back to one.
    Seconds(static_cast<float>(fell + 1.5 - Now()));
    EXPECT_TRUE(C()._endUI->ActiveSelf());
    EXPECT_FALSE(C()._gameUI->ActiveSelf());
    EXPECT_FALSE(C()._enemyStatus->Object().ActiveSelf());
    EXPECT_EQ(engine::Haptics::CountOf(engine::HapticKind::Success), 1u);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(TutorialTest, TheMainSceneLoadsInTheBackgroundAndWaitsForTheRewardButton) {
    Open(10);
    Seconds(0.4f);
    EXPECT_EQ(C().Operation(), nullptr);
    Seconds(0.2f);
    ASSERT_NE(C().Operation(), nullptr);
    // Kept in a local because the controller goes away with its scene, while the operation is
    // still read after the switch.
    auto operation = C().Operation();
    Touch();
    Stroke(0.6f);
    Seconds(HIT_TIME + 1.5f + 4 * STEP);
    ASSERT_TRUE(C()._endUI->ActiveSelf());
    EXPECT_FLOAT_EQ(operation->progress, 0.9f);  // held
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(engine::SceneManager::Active()->BuildIndex(), TUTORIAL_SCENE);
    EXPECT_FALSE(engine::Profile::Has(TutorialController::JUST_FINISHED_TUTORIAL));

    // The button is what lets the held load finish. The flag is in the profile as soon as the call
    // returns, while the change of scene takes one more frame.
    C().OnTutorialRewardButton();
    EXPECT_EQ(engine::Profile::ReadInt(TutorialController::JUST_FINISHED_TUTORIAL), 1);
    EXPECT_EQ(engine::Haptics::CountOf(engine::HapticKind::Selection), 1u);
    Frames(1);
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(engine::SceneManager::Active()->BuildIndex(), MAIN_SCENE);
    EXPECT_EQ(TutorialController::Instance(), nullptr);
}

TEST_F(TutorialTest, ASecondTutorialInTheSameProcessRegistersItsController) {
    Open();
    TutorialController* first = TutorialController::Instance();
    ASSERT_EQ(first, g_scene.controller);
    Open();
    ASSERT_NE(TutorialController::Instance(), nullptr);
    EXPECT_EQ(TutorialController::Instance(), g_scene.controller);
    EXPECT_FALSE(g_scene.controller->Object().IsDestroying());
    EXPECT_TRUE(DrawLessonShown());
    EXPECT_EQ(*g_scene.shape->Points(), SQUARE);  // the new wizard heard the new StartGame
}

TEST_F(TutorialTest, ASecondControllerInTheSceneRemovesItself) {
    Open();
    engine::SceneObject& extra = engine::SceneManager::Active()->CreateObject("ExtraTutorial");
    extra.AddComponent<TutorialController>();
    // No frame is stepped in between, so the second controller has to mark its object for removal
    // while it is being added.
    EXPECT_TRUE(extra.IsDestroying());
    EXPECT_EQ(TutorialController::Instance(), g_scene.controller);
}

TEST_F(TutorialTest, ARejectedStrokeKeepsTheShapeAndShakesItsPanel) {
    Open();
    Touch();
    // Copies the points; a reference would compare the shape with itself at the end.
    const auto before = *g_scene.shape->Points();
    Miss();
    // 0.1 s falls inside the shake, and by 0.4 s it has to be over with the scale back at exactly
    // one.
    Seconds(0.1f);
    EXPECT_NE(g_scene.wizard->_shapePanel->LocalScale(), glm::vec3(1.f));
    Seconds(0.3f);
    EXPECT_EQ(g_scene.wizard->_shapePanel->LocalScale(), glm::vec3(1.f));
    EXPECT_EQ(g_scene.wizard->EncourageMessage()->text, "Draw again!");
    EXPECT_EQ(*g_scene.shape->Points(), before);
}

TEST_F(TutorialTest, TheWandGlowGrowsWithTheRecordedPoints) {
    Open();
    engine::SceneObject* glow = g_scene.wizard->Object().FindInHierarchy("Glow");
    ASSERT_NE(glow, nullptr);
    // A straight curve and the default sizes: 1 + 5 x share, full from 100 points on.
    const std::vector<std::pair<int, float>> cases{{0, 1.f}, {50, 3.5f}, {100, 6.f}, {150, 6.f}};
    // 50 points are a share of 0.5, so 1 + 5 x 0.5 = 3.5; 150 points count as a full share and
    // stay at 6.
    for (const auto& [points, scale] : cases) {
        g_scene.wizard->UpdateWandGlow(points);
        EXPECT_EQ(glow->LocalScale(), glm::vec3(scale)) << points;
    }
    g_scene.wizard->ResetWandGlow();
    Seconds(0.7f + STEP);
    EXPECT_EQ(glow->LocalScale(), glm::vec3(1.f));
}

TEST_F(TutorialTest, TheTargetsPanelFollowsItsHead) {
    Open();
    engine::SceneObject& panel = g_scene.target->CharacterStatus()->Object();
    const glm::vec3 start = panel.LocalPosition();
    g_scene.head->SetPosition(g_scene.head->Position() + glm::vec3(0.25f, -0.5f, 3.f));
    Frames(1);
    // The panel moves 100 units for each unit the head moves, so 0.25 and -0.5 become 25 and -50;
    // the head's 3 units of depth do not count.
    EXPECT_EQ(panel.LocalPosition(), start + glm::vec3(25.f, -50.f, 0.f));
    // With the head still, a second frame must leave the panel in place: the shift must not be
    // added again each frame.
    Frames(1);
    EXPECT_EQ(panel.LocalPosition(), start + glm::vec3(25.f, -50.f, 0.f));
}

}  // namespace
