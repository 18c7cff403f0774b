#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/Ref.h"

using namespace engine;
using testing_support::FrameTest;

namespace {
struct Survivor {
    static int value;
};
int Survivor::value = 0;

class SceneManagerTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        SceneManager::Register(1, "One", [](Scene& s) { s.CreateObject("one"); });
        SceneManager::Register(2, "Two", [](Scene& s) { s.CreateObject("two"); });
    }
};
}  // namespace

TEST_F(SceneManagerTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    Ref<SceneObject> old(Make("old"));
    Survivor::value = 7;
    SceneManager::LoadScene(1);
    EXPECT_TRUE(old);
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::Active()->BuildIndex(), 1);
    EXPECT_NE(SceneManager::Active()->Find("one"), nullptr);
    EXPECT_EQ(Survivor::value, 7);  // static state survives a scene change
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNineTenthsUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync(2);
    op->allowSceneActivation = false;
    float last = -1.f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::Active()->BuildIndex(), 900);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(SceneManager::Active()->BuildIndex(), 2);
}
