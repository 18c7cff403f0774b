#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/GameContent.h"
#include "content/Scenes.h"
#include "duel/newPlayerController.h"
#include "flow/GameController.h"
#include "menus/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/presentation/Button.h"
#include "platform/runtime/Platform.h"
#include "platform/store/MemoryProfile.h"
#include "platform/store/Profile.h"
#include "progression/LevelProgress.h"
#include "progression/PlayerCoins.h"
#include "progression/ProgressBar.h"
#include "sim/BotPlayer.h"

using namespace engine;

namespace {
constexpr float STEP = 1.f / 64.f;

// The whole game on the headless platform, played by the bot through touches and buttons.
class WholeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Reset();
        Profile::Use(std::make_unique<MemoryProfile>());
        Random::InitState(17);
        content::RegisterGameScenes();
    }
    void TearDown() override { Platform::Reset(); }

    int SceneIndex() const { return SceneManager::Active() ? SceneManager::Active()->BuildIndex() : -1; }
    // Plays (bot and frames) until the condition holds; false when it never did.
    bool PlayUntil(const std::function<bool()>& done, double maxSeconds, bool withBot = true) {
        const double end = Time::GameTime() + maxSeconds;
        while (Time::GameTime() < end) {
            if (done()) return true;
            if (withBot) bot.Tick(STEP);
            Engine::Step(STEP);
        }
        return done();
    }
    bool Active(const char* name) const {
        SceneObject* o = SceneManager::Active()->Find(name);
        return o && o->ActiveInHierarchy();
    }
    void Click(const char* name) {
        SceneObject* o = SceneManager::Active()->Find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->GetComponent<Button>()->Click()) << name;
    }
    // Plays one duel from the menu to the reward's payment; returns whether it was won.
    bool PlayOneDuel() {
        EXPECT_TRUE(PlayUntil([&] { return Active("StartFight"); }, 30));
        bool started = false, ended = false;
        auto* gc = GameController::Instance();
        Subscription s1 = gc->StartGame.Subscribe([&] { started = true; });
        Subscription s2 = gc->EndGame.Subscribe([&] { ended = true; });
        EXPECT_TRUE(PlayUntil([&] { return started; }, 60));
        EXPECT_TRUE(PlayUntil([&] { return ended; }, 600));
        // The result screen shows 1.5 s later and is decided by the player's hit points alone.
        EXPECT_TRUE(PlayUntil([&] { return Active("WinUI") || Active("LoseUI"); }, 3, false));
        const bool won = Active("WinUI");
        EXPECT_EQ(won, gc->Player()->CurrentHP() >= 1);
        const int coins = PlayerCoins::CoinsAmount();
        EXPECT_TRUE(PlayUntil([&] { return PlayerCoins::CoinsAmount() != coins; }, 10));
        return won;
    }
    sim::BotPlayer bot{{1.0f, 5}};
};
}  // namespace

TEST_F(WholeGameTest, NewInstallThroughTutorialDuelsAndResetBackToTheTutorial) {
    SceneManager::LoadNow(content::BOOT_SCENE);
    ASSERT_TRUE(PlayUntil([&] { return SceneIndex() == content::TUTORIAL_SCENE; }, 10));
    EXPECT_EQ(Profile::ReadInt("JustFinishedTutorial"), 0);
    EXPECT_FALSE(Profile::Has("IsFirstStart"));

    // Strokes and the end screen's reward button bring the main scene.
    ASSERT_TRUE(PlayUntil([&] { return SceneIndex() == content::MAIN_SCENE; }, 300));
    EXPECT_EQ(Profile::ReadInt("IsFirstStart"), 1);
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 0);
    // The tutorial's coins arrive with the coin flight, 1.4 s after the menu opens.
    ASSERT_TRUE(PlayUntil([&] { return PlayerCoins::CoinsAmount() == 100; }, 1.5, false));
    EXPECT_EQ(Profile::ReadInt("JustFinishedTutorial"), 0);

    for (int i = 0; i < 3; ++i) PlayOneDuel();
    EXPECT_GT(Profile::ReadInt("AllTimeWins") + Profile::ReadInt("CurrentReward"), 0);

    // The reset asks first; keeping changes nothing, erasing reopens the boot scene.
    ASSERT_TRUE(PlayUntil([&] { return Active("StartFight"); }, 30, false));
    Click("Gear");
    Click("Reset");
    EXPECT_TRUE(Active("ResetConfirm"));
    Click("Keep");
    EXPECT_TRUE(Profile::Has("PlayerCoins"));
    Click("Reset");
    Click("Erase");
    ASSERT_TRUE(PlayUntil([&] { return SceneIndex() == content::BOOT_SCENE; }, 1, false));
    EXPECT_FALSE(Profile::Has("PlayerCoins"));
    ASSERT_TRUE(PlayUntil([&] { return SceneIndex() == content::TUTORIAL_SCENE; }, 10, false));
}

TEST_F(WholeGameTest, ThreeWinsOnANewProfileFillTheBarAndChangeTheArena) {
    SceneManager::LoadNow(content::MAIN_SCENE);
    auto bar = [] { return SceneManager::Active()->FindComponent<ProgressBar>(); };
    PlayUntil([] { return false; }, 0.1f, false);  // the first frames set the menu up
    EXPECT_EQ(bar()->PointerCount(), 3);
    EXPECT_EQ(bar()->CurProgressPointer(), -1);
    EXPECT_EQ(Profile::ReadInt("CurrentLocationNumber"), 0);
    EXPECT_EQ(Profile::ReadInt("NextLocationNumber"), 1);

    for (int win = 1; win <= 3; ++win) {
        ASSERT_TRUE(PlayOneDuel()) << "duel " << win << " was lost";
        if (win < 3) {
            PlayUntil([] { return false; }, 1.2, false);  // let the fill play
            EXPECT_EQ(bar()->CurProgressPointer(), win - 1);
        }
    }
    // The third win completes the rule: new arenas written at once, the bar rebuilt for four.
    EXPECT_EQ(Profile::ReadInt("CurrentLocationNumber"), 1);
    EXPECT_EQ(Profile::ReadInt("NextLocationNumber"), 2);
    EXPECT_EQ(Profile::ReadInt("CurrentRule"), 1);
    EXPECT_EQ(Profile::ReadInt("CurrentWins"), 0);
    EXPECT_EQ(Profile::ReadInt("AllTimeWins"), 3);
    ASSERT_TRUE(PlayUntil([&] { return bar()->PointerCount() == 4; }, 5, false));
    EXPECT_EQ(bar()->CurProgressPointer(), -1);
    EXPECT_EQ(GameController::Instance()->CurrentLocation(), 1);
}
