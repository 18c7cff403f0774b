/*
 * Checks when a scene switch takes effect, for plain and for background loads. The fixture
 * registers numbered scenes with builder functions; a test then asks for a load, runs frames and
 * reads Active() to see which scene is there. Scenes Three and Four carry a component that asks
 * for a further load as it wakes, which makes a chain of switches.
 */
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

// Asks for the next load as soon as its scene starts, and notes which scene is active
// while it is destroyed.
class LoadsOnStart : public Component {
public:
    static inline std::vector<int> activeWhenDestroyed;
    int next = 0;
    bool background = false;

protected:
    void OnCreated() override {
        if (background)
            SceneManager::LoadSceneAsync(next);
        else
            SceneManager::LoadScene(next);
    }
    void OnDestroyed() override {
        const Scene* active = SceneManager::Active();
        // -1 stands for no active scene, which keeps that case apart from the registered indexes 1
        // to 4.
        activeWhenDestroyed.push_back(active ? active->BuildIndex() : -1);
    }
};

class SceneManagerTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        SceneManager::Register(1, "One", [](Scene& s) { s.CreateObject("one"); });
        SceneManager::Register(2, "Two", [](Scene& s) { s.CreateObject("two"); });
        SceneManager::Register(3, "Three",
                               [](Scene& s) { s.CreateObject("three").AddComponent<LoadsOnStart>().next = 1; });
        SceneManager::Register(4, "Four", [](Scene& s) {
            // The fields are set after AddComponent returns, which works because OnCreated waits
            // until the built scene is activated. On an object already in a running scene,
            // OnCreated would have run by then with next still 0.
            auto& loads = s.CreateObject("four").AddComponent<LoadsOnStart>();
            loads.next = 3;
            loads.background = true;
        });
        // The list is static, so entries from an earlier test would otherwise still be in it.
        LoadsOnStart::activeWhenDestroyed.clear();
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
    // Starts below 0, so the first reading has a lower value to be compared with.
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

TEST_F(SceneManagerTest, LoadsAskedForAsASceneStartsOrAfterQuietFramesStillSwitch) {
    // Four asks for Three in the background as it starts, Three for One at once.
    Frames(5);
    SceneManager::LoadScene(4);
    Frames(1);
    EXPECT_EQ(SceneManager::Active()->BuildIndex(), 4);
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        // Repeated readings are folded, so the list holds the order of the switches and not how
        // many frames each scene lasted.
        if (seen.empty() || seen.back() != SceneManager::Active()->BuildIndex())
            seen.push_back(SceneManager::Active()->BuildIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 3, 1}));
    // While a scene goes, none is active.
    EXPECT_EQ(LoadsOnStart::activeWhenDestroyed, (std::vector<int>{-1, -1}));
    Frames(5);
    SceneManager::LoadScene(2);
    Frames(1);
    EXPECT_EQ(SceneManager::Active()->BuildIndex(), 2);
}
