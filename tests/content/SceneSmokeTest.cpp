/*
 * Runs the strict content check on its own, then loads scenes 0, 1 and 2 one after another in a
 * single game and plays three seconds of each.
 */
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "game/GameTest.h"
#include "platform/assets/ContentError.h"
#include "platform/core/DebugLog.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Profile.h"

using namespace engine;

namespace {
class SceneSmokeTest : public testing_support::GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        // LoadNow is given only an index, so the scenes are registered before a test body runs.
        content::RegisterGameScenes();
    }
};
}  // namespace

TEST_F(SceneSmokeTest, AuthoredContentPassesTheStrictCheck) {
    try {
        content::ValidateContent();
    } catch (const ContentError& e) {
        FAIL() << e.what();
    }
}

TEST_F(SceneSmokeTest, EveryAuthoredSceneBuildsAndRunsAFewSeconds) {
    for (int index : {0, 1, 2}) {
        SceneManager::LoadNow(index);
        Seconds(3.f);
        ASSERT_NE(SceneManager::Active(), nullptr);
    }
}
