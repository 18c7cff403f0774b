/*
 * Checks which camera a scene shows and how the view moves from one to the next. Live picks the
 * highest priority among enabled cameras; Advance takes elapsed seconds, notices a change of live
 * camera and returns the pose to show. The blend state is static, so the fixture resets it before
 * and after a test. Advancing by zero seconds tells a snap from a blend, since a blend would not
 * have moved yet.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "platform/presentation/CameraSystem.h"

using namespace engine;

namespace {

class CameraSystemTest : public testing_support::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        CameraSystem::Reset();
    }
    void TearDown() override {
        CameraSystem::Reset();
        FrameTest::TearDown();
    }
    VirtualCamera& MakeCamera(int priority, glm::vec3 position = glm::vec3(0.f)) {
        auto& o = Make("Camera" + std::to_string(_count++));
        o.SetPosition(position);
        return o.AddComponent<VirtualCamera>(priority);
    }
    int _count = 0;
};

TEST_F(CameraSystemTest, HighestPriorityIsLiveAndTiesGoToTheLastEnabled) {
    struct Case {
        std::vector<int> priorities;  // cameras enabled in this order
        int expected;
    };
    const std::vector<Case> cases = {
        {{1, 3, 2}, 1}, {{5}, 0}, {{2, 2, 0}, 1}, {{-1, -3}, 0}, {{4, 1, 4, 4}, 3},
    };
    for (const auto& c : cases) {
        Scene scene("Cameras");  // woken as a whole: cameras are enabled in the order added
        std::vector<VirtualCamera*> cams;
        // The pointers follow the order of the priorities, so the expected value is an index into
        // both. In {4, 1, 4, 4} three cameras tie and the last one, index 3, wins.
        for (int p : c.priorities) cams.push_back(&scene.CreateObject("Camera").AddComponent<VirtualCamera>(p));
        scene.Activate();
        EXPECT_EQ(CameraSystem::Live(scene), cams[static_cast<std::size_t>(c.expected)])
            << c.priorities.size() << " cameras, expected camera " << c.expected;
    }
}

TEST_F(CameraSystemTest, ReEnablingWinsATieAndInactiveOrDisabledCamerasNeverShow) {
    VirtualCamera& a = MakeCamera(2);
    VirtualCamera& b = MakeCamera(2);
    VirtualCamera& top = MakeCamera(9);
    EXPECT_EQ(CameraSystem::Live(SceneRef()), &top);
    top.Object().SetActive(false);
    EXPECT_EQ(CameraSystem::Live(SceneRef()), &b);
    // Off and on again makes this camera the most recently enabled, so it now beats b at equal
    // priority.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(CameraSystem::Live(SceneRef()), &a);
    a.SetEnabled(false);
    b.SetEnabled(false);
    EXPECT_EQ(CameraSystem::Live(SceneRef()), nullptr);
}

TEST_F(CameraSystemTest, FirstUpdateSnapsThenAChangeBlendsWithASmoothStepInRunningTime) {
    VirtualCamera& menu = MakeCamera(1, {0.f, 0.f, 0.f});
    VirtualCamera& arena = MakeCamera(0, {10.f, 0.f, 0.f});
    arena.fieldOfView = 70.f;
    EXPECT_FLOAT_EQ(CameraSystem::Advance(SceneRef(), 0.25f).position.x, 0.f);

    arena.priority = 2;
    const float half = CameraSystem::BLEND_SECONDS / 2.f;
    // The call that first sees the new priority already moves the view. A quarter of the blend is
    // t = 0.25, and t * t * (3 - 2 * t) = 0.0625 * 2.5 = 0.15625.
    CameraSystem::Pose quarter = CameraSystem::Advance(SceneRef(), half / 2.f);
    EXPECT_NEAR(quarter.position.x, 10.f * 0.15625f, 1e-4f);  // smooth step at t = 1/4
    CameraSystem::Pose mid = CameraSystem::Advance(SceneRef(), half / 2.f);
    EXPECT_NEAR(mid.position.x, 5.f, 1e-4f);
    // The halfway value of 60 on the way to 70 implies a default field of view of 50 for the menu
    // camera.
    EXPECT_NEAR(mid.fieldOfView, 60.f, 1e-4f);
    CameraSystem::Pose end = CameraSystem::Advance(SceneRef(), half);
    EXPECT_FLOAT_EQ(end.position.x, 10.f);
    EXPECT_FLOAT_EQ(end.fieldOfView, 70.f);
    (void)menu;
}

TEST_F(CameraSystemTest, InterruptedBlendCarriesOnFromTheViewOnScreen) {
    VirtualCamera& menu = MakeCamera(1, {0.f, 0.f, 0.f});
    VirtualCamera& arena = MakeCamera(0, {10.f, 0.f, 0.f});
    CameraSystem::Advance(SceneRef(), 0.f);
    arena.priority = 2;
    const float midX = CameraSystem::Advance(SceneRef(), CameraSystem::BLEND_SECONDS / 2.f).position.x;
    // The second blend starts from the pose last returned, x = 5, and not from the arena camera at
    // 10, so the picture does not jump. It then takes a full blend time of its own.
    menu.priority = 3;
    EXPECT_FLOAT_EQ(CameraSystem::Advance(SceneRef(), 0.f).position.x, midX);
    EXPECT_FLOAT_EQ(CameraSystem::Advance(SceneRef(), CameraSystem::BLEND_SECONDS).position.x, 0.f);
}

TEST_F(CameraSystemTest, ResetForgetsTheBlendAndTheNextUpdateSnaps) {
    MakeCamera(1, {0.f, 0.f, 0.f});
    VirtualCamera& arena = MakeCamera(0, {10.f, 0.f, 0.f});
    CameraSystem::Advance(SceneRef(), 0.f);
    arena.priority = 2;
    // Without the reset, the next call would open a blend from the menu camera and zero seconds
    // would leave x at 0.
    CameraSystem::Reset();
    EXPECT_FLOAT_EQ(CameraSystem::Advance(SceneRef(), 0.f).position.x, 10.f);
}

TEST_F(CameraSystemTest, ViewSnapsWhenTheShownCameraIsGone) {
    VirtualCamera& menu = MakeCamera(1, {0.f, 0.f, 0.f});
    MakeCamera(0, {10.f, 0.f, 0.f});
    CameraSystem::Advance(SceneRef(), 0.f);
    SceneRef().Destroy(menu.Object());
    // The view cannot blend away from a camera that no longer exists, so it takes the remaining
    // one at once.
    Frames(1);
    EXPECT_FLOAT_EQ(CameraSystem::Advance(SceneRef(), 0.f).position.x, 10.f);
}

}  // namespace
