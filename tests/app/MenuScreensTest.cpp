// The menu's pop-ups, the name field, the shop, the arena banner and leaving a duel, played
// through the desktop front end from a profile that has finished the tutorial. Screenshots
// are taken at each moment (GLYPHCAST_SCREENSHOT_DIR keeps them).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "AppHarness.h"
#include "app/UiLayout.h"
#include "flow/GameController.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/presentation/Button.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/TextInput.h"
#include "platform/presentation/TextLabel.h"
#include "platform/runtime/Platform.h"
#include "platform/store/Profile.h"
#include "progression/LevelProgress.h"
#include "progression/PlayerCoins.h"

namespace app_testing {
namespace {

engine::Scene* Active() { return engine::SceneManager::Active(); }

// Sends only the key going down. The tests run some frames afterwards, before they look at the
// result.
void PressKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    AppHarness::PushEvent(e);
}

// The whole text arrives as one input event. SDL's text buffer has a fixed size, and snprintf cuts
// a longer string to fit and keeps its terminator.
void TypeText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    AppHarness::PushEvent(e);
}

// Each test gets its own harness, and with it a running app that is stepped by frames or seconds.
// Waiting after an input is therefore part of every scenario.
class MenuScreens : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* dir = std::getenv("GLYPHCAST_SCREENSHOT_DIR"))
            _shots = dir;
        else
            _shots = std::filesystem::temp_directory_path() / "glyphcast-menu-shots";
        // The folder must exist before the harness is given it; one left from an earlier run is no
        // error.
        std::filesystem::create_directories(_shots);
        AppHarness::Options o;
        o.screenshotDir = _shots;
        _h = std::make_unique<AppHarness>(o);
    }
    void TearDown() override { _h.reset(); }

    // The main scene opened straight away (the player's duellist writes the base values) with
    // the given coins and arena.
    // From the menu into a running duel, a few seconds after its start.
    bool InADuel() {
        // Failure is reported as a bool because gtest's ASSERT macros work only in void functions;
        // the tests wrap this call in ASSERT_TRUE. Either of two objects may show that the duel
        // has begun, and four more seconds get it properly under way.
        OpenMenu(0, 0);
        if (!TapShown("StartFight")) return false;
        if (!_h->Until([] { return IsShown("PlayerEncourage") || IsShown("ShapePanel"); }, 12.f)) return false;
        _h->Seconds(4.f);
        return true;
    }

    void OpenMenu(int coins, int arena) {
        // Both values go into the profile before the scene loads, so that the menu starts from
        // them. A test with further profile values writes those before calling this as well.
        engine::Profile::WriteInt(PlayerCoins::PLAYER_COINS, coins);
        engine::Profile::WriteInt(GameController::CURRENT_LOCATION_NUMBER, arena);
        engine::SceneManager::LoadNow(MAIN_SCENE);
        ASSERT_TRUE(_h->Until([] { return IsShown("StartFight"); }, 5.f));
        _h->Seconds(0.5f);
    }
    bool TapShown(const std::string& name) { return _h->TapShown(name); }
    // A screenshot that cannot be saved fails the test but lets it run on.
    void Shot(const std::string& name) { EXPECT_TRUE(_h->App().SaveScreenshot(name)) << name; }

    static constexpr int MAIN_SCENE = 2;
    std::filesystem::path _shots;
    std::unique_ptr<AppHarness> _h;
};

TEST_F(MenuScreens, PopUpsOpenOverTheMenuAndEscapeClosesThemFirst) {
    OpenMenu(100, 0);
    ASSERT_TRUE(TapShown("Gear"));
    _h->Seconds(0.6f);
    Shot("menu-settings");
    ASSERT_TRUE(TapShown("Gear"));
    _h->Seconds(0.6f);

    ASSERT_TRUE(TapShown("FlagChooser"));
    _h->Seconds(0.6f);
    EXPECT_TRUE(IsShown("FlagsPanel"));
    Shot("menu-flags");
    // This Escape must be used up by the pop-up. If it also reached the menu, the quit request
    // checked below would be set.
    PressKey(SDLK_ESCAPE);
    _h->Seconds(0.6f);
    EXPECT_FALSE(IsShown("FlagsPanel")) << "Escape closes the pop-up";
    EXPECT_FALSE(_h->App().QuitRequested()) << "and does not quit";

    ASSERT_TRUE(TapShown("CharacterChooser"));
    _h->Seconds(0.6f);
    Shot("menu-wizards");
    _h->Tap({0.f, -880.f});  // outside the board
    _h->Seconds(0.6f);
    EXPECT_FALSE(IsShown("CharactersPanel")) << "a tap outside closes the pop-up";

    // This comes last because it sets the quit request, which the earlier step needs to find
    // unset.
    PressKey(SDLK_ESCAPE);
    _h->Frames(2);
    EXPECT_TRUE(_h->App().QuitRequested()) << "with nothing open, Escape quits";
}

TEST_F(MenuScreens, TheNameFieldReplacesTheOldNameAndShowsTheLimit) {
    OpenMenu(100, 0);
    ASSERT_TRUE(TapShown("NameField"));
    _h->Frames(2);
    Shot("menu-name-selected");
    // Nothing is deleted first: the tap has to leave the old name selected for the typed text to
    // replace it. Otherwise the field would hold more than "Zed".
    TypeText("Zed");
    _h->Frames(2);
    const auto* input = Active()->FindComponent<engine::TextInput>();
    ASSERT_TRUE(input);
    EXPECT_EQ(input->text, "Zed");
    EXPECT_TRUE(IsShown("NameLimit"));
    PressKey(SDLK_RETURN);
    _h->Frames(2);
    EXPECT_EQ(engine::Profile::ReadString("PlayerName"), "Zed");

    // Emptied, the name stays what it was.
    ASSERT_TRUE(TapShown("NameField"));
    _h->Frames(2);
    // One Backspace must clear the whole selected name. If it removed a single letter, Return
    // would store "Ze" and the checks below would fail.
    PressKey(SDLK_BACKSPACE);
    PressKey(SDLK_RETURN);
    _h->Frames(2);
    EXPECT_EQ(input->text, "Zed");
    EXPECT_EQ(engine::Profile::ReadString("PlayerName"), "Zed");

    // The longest name of wide letters.
    ASSERT_TRUE(TapShown("NameField"));
    _h->Frames(2);
    // No text is compared here; the screenshot shows whether the wide name fits.
    TypeText("WWWWWWWWWWWWWWWWWW");
    PressKey(SDLK_RETURN);
    _h->Frames(2);
    Shot("menu-long-name");
}

TEST_F(MenuScreens, AnUpgradeThePlayerCannotPayForIsDisabledAndSilent) {
    // 120 coins pay for the first upgrade, which costs 100, and leave 20.
    OpenMenu(120, 0);
    auto* hp = Active()->Find("UpgradeHp")->GetComponent<engine::Button>();
    ASSERT_TRUE(hp);
    EXPECT_TRUE(hp->interactable);
    ASSERT_TRUE(TapShown("UpgradeHp"));
    _h->Frames(2);
    EXPECT_EQ(engine::Profile::ReadInt(PlayerCoins::PLAYER_COINS), 20);
    EXPECT_FALSE(hp->interactable) << "20 coins do not pay 125";
    // The label shows the value one upgrade ahead. The 120 looked for here has nothing to do with
    // the 120 coins at the start.
    const std::string after = Active()->Find("UpgradeHp")->FindChild("After")->GetComponent<engine::TextLabel>()->text;
    EXPECT_NE(after.find("120"), std::string::npos) << after;  // 110 now, 120 after the next
    Shot("menu-shop");
    // The tap itself succeeds because the button is still shown; the unchanged 20 coins prove that
    // it bought nothing.
    ASSERT_TRUE(TapShown("UpgradeHp"));
    _h->Frames(2);
    EXPECT_EQ(engine::Profile::ReadInt(PlayerCoins::PLAYER_COINS), 20);
}

TEST_F(MenuScreens, ANewArenaIsAnnouncedAndTheLastOneLeadsToAChampionsRound) {
    engine::Profile::WriteInt(LevelProgress::CURRENT_WINS, 2);           // one win short of the bar's end
    engine::Profile::WriteInt(GameController::NEXT_LOCATION_NUMBER, 3);  // the last arena
    OpenMenu(0, 2);
    // Fetched only after OpenMenu, once the main scene has been loaded.
    auto* controller = GameController::Instance();
    ASSERT_TRUE(controller);
    // Called directly in place of winning a duel. It adds the missing win, fills the bar and moves
    // the player from arena 2 to arena 3.
    controller->UpProgress();
    ASSERT_TRUE(_h->Until([] { return IsShown("ArenaBanner"); }, 10.f)) << "the new arena's banner";
    _h->Seconds(0.5f);
    Shot("menu-new-arena");
    EXPECT_EQ(controller->CurrentLocation(), 3);
    // No arena follows number 3, so the picture for the next one must be the champions' round
    // icon.
    const auto* next = Active()->Find("NextArena")->GetComponent<engine::Image>();
    EXPECT_EQ(next->sprite.name, GameController::CHAMPIONS_ROUND_ICON);
}

TEST_F(MenuScreens, EscapeInADuelAsksBeforeLeaving) {
    ASSERT_TRUE(InADuel());
    PressKey(SDLK_ESCAPE);
    _h->Frames(2);
    EXPECT_TRUE(IsShown("LeaveQuestion"));
    EXPECT_FALSE(_h->App().QuitRequested());
    // Read once the question is up. Three seconds of frames must then add nothing to the game
    // clock, so the values are compared for exact equality.
    const double asked = engine::Time::GameTime();
    _h->Seconds(3.f);
    EXPECT_EQ(engine::Time::GameTime(), asked) << "the duel stands still while it asks";
    Shot("duel-leave");
    PressKey(SDLK_ESCAPE);  // the same as "Stay"
    _h->Frames(2);
    EXPECT_FALSE(IsShown("LeaveQuestion"));
    EXPECT_EQ(engine::Time::TimeScale(), 1.f) << "and goes on after \"Stay\"";
    _h->Seconds(0.5f);
    // The time scale alone would not prove that the duel runs again, so the clock must also have
    // moved.
    EXPECT_GT(engine::Time::GameTime(), asked);
    PressKey(SDLK_ESCAPE);
    _h->Frames(2);
    ASSERT_TRUE(TapShown("Leave"));
    _h->Frames(2);
    EXPECT_TRUE(_h->App().QuitRequested());
}

// In a browser the page cannot close its tab: a "Leave" there would do nothing, so nothing asks.
TEST_F(MenuScreens, WhereTheGameCannotCloseEscapeInADuelAsksNothing) {
    // Set before the duel starts, so it already holds when Escape is pressed.
    engine::Platform::OfferQuit(false);
    ASSERT_TRUE(InADuel());
    const double before = engine::Time::GameTime();
    PressKey(SDLK_ESCAPE);
    _h->Seconds(0.5f);
    // Find rather than IsShown: the question must not be in the scene at all, not merely hidden.
    EXPECT_FALSE(Active()->Find("LeaveQuestion"));
    EXPECT_GT(engine::Time::GameTime(), before) << "the duel goes on";
    EXPECT_FALSE(_h->App().QuitRequested());
}

}  // namespace
}  // namespace app_testing
