/*
 * Checks the scenery components one at a time: camera priorities, music switching, the looping
 * broom flight and the aiming beam. No main scene is loaded; each fixture or test builds a few
 * objects, fills in the component's fields by hand and then advances frames of 1/64 s. The fields
 * have to be set before the first frame, since that is when the components start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flow/AudioItemController.h"
#include "flow/BeamTargeting.h"
#include "flow/BroomFly.h"
#include "flow/CameraController.h"
#include "flow/CameraMovement.h"
#include "game/GameTest.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/presentation/CameraSystem.h"

namespace {

using testing_support::GameFrameTest;

// Gives the menu camera priority 7 and the arena camera 3, so the menu leads at first and the
// results can be told from values the controller sets itself.
class CameraTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        engine::SceneObject& root = Make("Cameras");
        _menu = &Make("Menu", &root).AddComponent<engine::VirtualCamera>(7);
        _game = &Make("Game", &root).AddComponent<engine::VirtualCamera>(3);
        _controller = &root.AddComponent<CameraController>();
        _controller->_mainMenuCamera = _menu;
        _controller->_gameCamera = _game;
    }
    engine::VirtualCamera* _menu = nullptr;
    engine::VirtualCamera* _game = nullptr;
    CameraController* _controller = nullptr;
};

TEST_F(CameraTest, TheArenaCameraGoesOneAboveTheMenuAndBack) {
    // The new priority is derived from the menu's present one: 7 + 1 = 8 here, but 1 + 1 = 2 after
    // StartSetUp has put the pair back to 1 and 0.
    _controller->TurnOnGameCamera();
    EXPECT_EQ(_game->priority, 8);  // from the scene's priorities
    EXPECT_EQ(engine::CameraSystem::Live(SceneRef()), _game);
    _controller->StartSetUp();
    EXPECT_EQ(_game->priority, 0);
    EXPECT_EQ(_menu->priority, 1);
    EXPECT_EQ(engine::CameraSystem::Live(SceneRef()), _menu);
    _controller->TurnOnGameCamera();
    EXPECT_EQ(_game->priority, 2);
}

TEST_F(CameraTest, CameraMovementHandsTheViewOverAfterFiveSeconds) {
    engine::SceneObject& intro = Make("Intro");
    engine::VirtualCamera& next = Make("Next", &intro).AddComponent<engine::VirtualCamera>(9);
    CameraMovement& movement = intro.AddComponent<CameraMovement>();
    movement._newCamera = &next;
    Frames(1);  // started
    // 5 s are 320 frames of 1/64 s, so 319 frames stop one short of the handover.
    Frames(319);
    EXPECT_EQ(next.priority, 9);
    Frames(1);                    // 5 s after the start
    EXPECT_EQ(next.priority, 5);  // exactly 5, even from a higher value
}

// One audio source plays all three tracks; the clip names let the tests tell which one is
// assigned.
class MusicTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        engine::SceneObject& music = Make("Music");
        _output = &music.AddComponent<engine::AudioSource>();
        _music = &music.AddComponent<AudioItemController>();
        _music->_menu = engine::AudioClip{"menu"};
        _music->_battle = engine::AudioClip{"battle"};
        _music->_tutorial = engine::AudioClip{"tutorial"};
        _music->_playerSound = _output;
    }
    engine::AudioSource* _output = nullptr;
    AudioItemController* _music = nullptr;
};

TEST_F(MusicTest, EveryTrackChangeRestartsTheTrackEvenTheSameOne) {
    _music->PlayMenu();
    // Counts are compared with a starting value, so the tests do not depend on how many plays came
    // before.
    const int first = _output->PlayCount();
    _music->PlayMenu();
    EXPECT_EQ(_output->PlayCount(), first + 1);
    _music->PlayTutorial();
    EXPECT_EQ(_output->clip.name, "tutorial");
    EXPECT_TRUE(_output->IsPlaying());
}

TEST_F(MusicTest, WhileOffTrackChangesOnlyAssignTheClip) {
    _music->PlayMenu();
    _music->TurnOFFSound();
    const int plays = _output->PlayCount();
    _music->PlayBattle();
    EXPECT_EQ(_output->clip.name, "battle");
    EXPECT_FALSE(_output->IsPlaying());
    EXPECT_EQ(_output->PlayCount(), plays);
    // The clip assigned while the sound was off must still be there once the source is enabled
    // again.
    _music->TurnOnSound();
    EXPECT_TRUE(_output->Enabled());
    EXPECT_EQ(_output->clip.name, "battle");
}

class BroomFlyTest : public GameFrameTest {
protected:
    // Builds a broom that starts at (-10, 5, 0) with its trail hidden. The ranges checked in the
    // tests, 1 to 6 s of pause and 2.5 to 9 s of flight, belong to the delay of 3 and duration of
    // 6 set here, so these numbers must change together.
    BroomFly& MakeBroom() {
        engine::SceneObject& broom = Make("Broom");
        broom.SetPosition({-10.f, 5.f, 0.f});
        engine::SceneObject& end = Make("End");
        end.SetPosition({10.f, 7.f, 2.f});
        engine::SceneObject& trail = Make("Trail", &broom);
        trail.SetActive(false);
        BroomFly& fly = broom.AddComponent<BroomFly>();
        fly._endPos = &end;
        fly._trail = &trail;
        fly._delay = 3.f;
        fly._flyDuration = 6.f;
        return fly;
    }
};

TEST_F(BroomFlyTest, PauseAndFlightStayWithinTheirRanges) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        // Seeding before the broom is made and started makes each round repeatable, so a failing
        // seed can be run again alone.
        engine::Random::InitState(seed);
        BroomFly& fly = MakeBroom();
        Frames(1);
        EXPECT_GE(fly.Pause(), 1.f);
        EXPECT_LE(fly.Pause(), 6.f);
        EXPECT_GE(fly.Flight(), 2.5f);
        EXPECT_LE(fly.Flight(), 9.f);
        // Removes the broom so that they do not pile up over the 200 rounds.
        engine::Destroy(&fly.Object());
    }
}

TEST_F(BroomFlyTest, EveryLoopRepeatsTheSamePauseAndFlightFromTheStart) {
    engine::Random::InitState(11);
    BroomFly& fly = MakeBroom();
    engine::SceneObject& trail = *fly._trail;
    Frames(1);
    const double begin = Now();
    std::vector<double> on, off;
    bool was = false;
    bool backAtStart = false;
    // The longest loop is 6 + 9 = 15 s, so 40 s hold at least two full loops whatever was drawn,
    // enough for two entries in each list.
    for (int i = 0; i < 64 * 40; ++i) {
        Frames(1);
        // Records the time of each change of the trail, which is shown during the flight and
        // hidden during the pause. was begins as false to match the hidden trail.
        if (trail.ActiveSelf() != was) {
            (trail.ActiveSelf() ? on : off).push_back(Now() - begin);
            was = trail.ActiveSelf();
        }
        // One start and one landing recorded means the second pause is running, and the broom must
        // then stand exactly at its starting point.
        if (on.size() == 1 && off.size() == 1 && fly.Object().Position() == glm::vec3(-10.f, 5.f, 0.f))
            backAtStart = true;
    }
    ASSERT_GE(on.size(), 2u);
    ASSERT_GE(off.size(), 2u);
    const double step = 1.0 / 64.0;
    const double loop = fly.Pause() + fly.Flight();
    // A change is noticed only at a frame, hence the tolerance of one frame.
    EXPECT_NEAR(on[0], fly.Pause(), step);
    EXPECT_NEAR(off[0] - on[0], fly.Flight(), step);
    EXPECT_NEAR(on[1] - on[0], loop, step);
    EXPECT_NEAR(off[1] - on[1], fly.Flight(), step);
    EXPECT_TRUE(backAtStart);
}

TEST_F(BroomFlyTest, TheFlightFollowsTheCurveToTheEndPoint) {
    engine::Random::InitState(5);
    BroomFly& fly = MakeBroom();
    fly._curve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    Frames(1);
    Seconds(fly.Pause() + 0.5f * fly.Flight());
    EXPECT_NEAR(fly.Object().Position().x, 0.f, 0.1f);  // halfway in time is halfway on a straight curve
    // Stops 0.02 s before the end, because the next loop puts the broom back at its start. Even
    // the shortest flight, 20 units in 2.5 s, covers just 0.16 in that time, within the tolerance
    // of 0.2.
    Seconds(0.5f * fly.Flight() - 0.02f);
    EXPECT_NEAR(fly.Object().Position().x, 10.f, 0.2f);
    EXPECT_NEAR(fly.Object().Position().z, 2.f, 0.05f);
}

class BeamTest : public GameFrameTest {};

TEST_F(BeamTest, ForwardPointsAtTheTargetEveryFrame) {
    engine::SceneObject& beam = Make("Beam");
    engine::SceneObject& target = Make("Target");
    // The offset (3, 0, 4) has length 5, which gives the direction (0.6, 0, 0.8).
    target.SetPosition({3.f, 0.f, 4.f});
    beam.AddComponent<BeamTargeting>()._target = &target;
    Frames(1);
    glm::vec3 f = beam.Forward();
    EXPECT_NEAR(f.x, 0.6f, 1e-4f);
    EXPECT_NEAR(f.z, 0.8f, 1e-4f);
    target.SetPosition({0.f, 0.f, -2.f});
    Frames(1);
    f = beam.Forward();
    EXPECT_NEAR(f.z, -1.f, 1e-4f);
}

TEST_F(BeamTest, ABeamWhoseHolderTurnsOrMovesStillPointsAtTheTarget) {
    // The beam sits at its holder's origin; the target stands still.
    engine::SceneObject& holder = Make("Holder");
    engine::SceneObject& beam = Make("Beam", &holder);
    engine::SceneObject& target = Make("Target");
    target.SetPosition({0.f, 0.f, 5.f});
    beam.AddComponent<BeamTargeting>()._target = &target;
    // Compares world directions: the dot product of two unit vectors is 1 only when they point the
    // same way. The text names the step after which the aim was lost.
    const auto expectAimed = [&](const char* after) {
        const glm::vec3 f = beam.Forward();
        const glm::vec3 to = glm::normalize(target.Position() - beam.Position());
        EXPECT_NEAR(glm::dot(f, to), 1.f, 1e-5f) << after;
    };
    Frames(1);
    expectAimed("the first frame");
    // Turning the holder carries the beam along, so its local rotation has to change to keep the
    // world aim.
    holder.SetLocalEulerAngles({0.f, 90.f, 0.f});
    Frames(1);
    expectAimed("a turn of the holder");
    // With nothing moving, the aim must hold; a correction added again on each frame would turn
    // the beam away here.
    Frames(2);
    expectAimed("frames standing still");
    holder.SetLocalEulerAngles({30.f, 90.f, 0.f});
    Frames(1);
    expectAimed("a second turn");
    // The beam moves with its holder, so the direction to the target becomes (-2, 0, 5) before
    // normalizing.
    holder.SetLocalPosition({2.f, 0.f, 0.f});
    holder.SetLocalEulerAngles({0.f, 0.f, 0.f});
    Frames(1);
    expectAimed("a move and a turn back");
    beam.SetLocalEulerAngles({0.f, 45.f, 0.f});
    Frames(1);
    expectAimed("the beam itself turned away");
}

}  // namespace
