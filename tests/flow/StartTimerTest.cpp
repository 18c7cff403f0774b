#include <gtest/gtest.h>

#include <cmath>

#include "flow/StartTimer.h"
#include "game/GameTest.h"
#include "platform/presentation/ParticleEffect.h"

namespace {

// The countdown on its own: four elements at scale 0 and a burst template.
class StartTimerTest : public testing_support::GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        engine::SceneObject& root = Make("Countdown");
        _timer = &root.AddComponent<StartTimer>();
        auto element = [&](const char* name) {
            engine::SceneObject& e = Make(name, &root);
            e.SetLocalScale(glm::vec3(0.f));
            return &e;
        };
        _timer->_number3 = element("Three");
        _timer->_number2 = element("Two");
        _timer->_number1 = element("One");
        _timer->_battle = element("Battle");
        _timer->_plumParticle = engine::Template::Build("Plum", [](engine::SceneObject& r) {
            r.SetLocalPosition({0.f, 0.5f, 0.f});
            r.AddComponent<engine::ParticleEffect>("sparks", 1.f);
        });
    }
    static float ScaleOf(const engine::Ref<engine::SceneObject>& o) { return o->LocalScale().x; }

    StartTimer* _timer = nullptr;
};

TEST_F(StartTimerTest, EachDigitHasItsSecondAndTheClosingWordComesAtThreeSeconds) {
    _timer->StartCount();
    Frames(32);  // 0.5 s
    EXPECT_GT(ScaleOf(_timer->_number3), 0.f);
    EXPECT_EQ(ScaleOf(_timer->_number2), 0.f);
    Frames(64);  // 1.5 s
    EXPECT_EQ(ScaleOf(_timer->_number3), 0.f);
    EXPECT_GT(ScaleOf(_timer->_number2), 0.f);
    Frames(64);  // 2.5 s
    EXPECT_GT(ScaleOf(_timer->_number1), 0.f);
    Frames(31);  // 2.984375 s
    EXPECT_EQ(ScaleOf(_timer->_battle), 0.f);
    EXPECT_EQ(_timer->_battle->ChildCount(), 0u);
    Frames(1);  // 3.0 s: the word starts with its burst
    EXPECT_EQ(_timer->_battle->ChildCount(), 1u);
    EXPECT_EQ(_timer->_battle->Child(0)->LocalPosition(), glm::vec3(0.f, 0.5f, 0.f));
    Frames(16);
    EXPECT_GT(ScaleOf(_timer->_battle), 0.f);
    Frames(64);  // 4.25 s: gone again, unrotated
    EXPECT_EQ(ScaleOf(_timer->_battle), 0.f);
    EXPECT_NEAR(std::fabs(glm::dot(_timer->_battle->LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f))), 1.f, 1e-5f);
}

TEST_F(StartTimerTest, TheLastPartOfEachSecondIsAFullTurn) {
    _timer->StartCount();
    // Digit 3 starts in the second frame; its spin runs from 0.7 s to 1.0 s of its second.
    Frames(2 + 54);  // halfway through the spin
    const float z = _timer->_number3->LocalEulerAngles().z;
    EXPECT_GT(std::fabs(z), 90.f);  // a shortest-way rotation to 360 would not have moved at all
    EXPECT_GT(ScaleOf(_timer->_number3), 0.f);
}

TEST_F(StartTimerTest, ASecondCountdownPlaysLikeTheFirstAndAddsAnotherBurst) {
    _timer->StartCount();
    Seconds(4.5f);
    _timer->StartCount();
    Frames(32);
    EXPECT_GT(ScaleOf(_timer->_number3), 0.f);
    Seconds(4.5f);
    EXPECT_EQ(_timer->_battle->ChildCount(), 2u);
    for (auto* e : {&_timer->_number3, &_timer->_number2, &_timer->_number1, &_timer->_battle})
        EXPECT_EQ(ScaleOf(*e), 0.f);
}

}  // namespace
