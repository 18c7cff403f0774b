/*
 * Drives the settings menu through its own methods and checks what a player would notice: the
 * saved keys, the button pictures, the music output, the haptics played and the scene that is
 * active. OpenMenu builds the whole scene in code and fills the fixture's pointers, so a test
 * calls it before touching them. Values that the menu should find on opening go into the profile
 * before that call. Slides, the filling of the name field and the scene change after a reset need
 * time to pass, which tests give with Seconds or Frames before checking.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "flow/AudioItemController.h"
#include "game/GameTest.h"
#include "menus/PlayerName.h"
#include "menus/Settings.h"
#include "platform/core/SceneManager.h"
#include "platform/presentation/AudioSource.h"
#include "platform/presentation/Haptics.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/TextInput.h"
#include "platform/presentation/TextLabel.h"
#include "platform/store/Profile.h"

using engine::Profile;
using testing_support::GameFrameTest;

namespace {

constexpr int BOOT_SCENE = 0;
constexpr int SETTINGS_SCENE = 920;

// The gear menu with its toggles, the music output and the reset confirmation; scene 0 is a
// stand-in boot scene that only says it was opened.
struct Toggle {
    const char* name;
    // A member pointer, so that TapTwice can run the same steps for either toggle.
    void (Settings::*change)();
    // TapTwice indexes this with 0 and 1 unchecked, so it needs two entries. {0, 1} means that the
    // first tap plays nothing and the second plays one.
    std::vector<std::size_t> hapticsPerTap;  // for the first and second tap
    // The profile key that must read 0 after the first tap and 1 after the second.
    const char* key;
};

class SettingsTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        // The confirmed reset ends in scene 0, so that index needs a registered scene to open.
        engine::SceneManager::Register(BOOT_SCENE, "Boot", [](engine::Scene& scene) { scene.CreateObject("BootScreen"); });
    }

    // From a new profile, two taps of a toggle flip its key and play its haptics.
    void TapTwice(const Toggle& t) {
        // Opening the menu plays selections of its own. Counting starts afresh before each tap, so
        // these never enter the difference.
        OpenMenu();
        for (int tap = 0; tap < 2; ++tap) {
            SCOPED_TRACE(tap);
            const std::size_t before = Selections();
            (settings->*t.change)();
            EXPECT_EQ(Selections() - before, t.hapticsPerTap[static_cast<std::size_t>(tap)]);
            // A new profile starts with the setting on, so tap 0 stores 0 and tap 1 brings back 1.
            EXPECT_EQ(Profile::ReadInt(t.key), tap == 0 ? 0 : 1);
        }
    }
    // The builder runs while the scene loads, so the pointers are set by the time this returns. A
    // second call in one test builds a new scene and points them at the new objects.
    void OpenMenu() {
        engine::SceneManager::Register(SETTINGS_SCENE, "Settings", [this](engine::Scene& scene) {
            engine::SceneObject& music = scene.CreateObject("Music");
            output = &music.AddComponent<engine::AudioSource>();
            audio = &music.AddComponent<AudioItemController>();
            // The controller works on this same source, which is why the tests can read the music
            // state from output->Enabled().
            audio->_playerSound = output;

            engine::SceneObject& menu = scene.CreateObject("Settings");
            settings = &menu.AddComponent<Settings>();
            settings->_gearButton = &scene.CreateObject("Gear", &menu);
            engine::SceneObject& panel = scene.CreateObject("Buttons", &menu);
            // The panel starts where a closed one rests. Its height of 20 is not zero, so a slide
            // that reset y would show.
            panel.SetLocalPosition({Settings::PANEL_CLOSED_X, 20.f, 0.f});
            settings->_buttonsPanel = &panel;
            // The pictures differ by name, and the name is what the tests compare to see which one
            // is shown.
            settings->onSound = {"sound_on", {64.f, 64.f}};
            settings->offSound = {"sound_off", {64.f, 64.f}};
            settings->onVibro = {"vibro_on", {64.f, 64.f}};
            settings->offVibro = {"vibro_off", {64.f, 64.f}};
            settings->_soundButtonImage = &scene.CreateObject("Sound", &panel).AddComponent<engine::Image>();
            settings->_vibroButtonImage = &scene.CreateObject("Vibro", &panel).AddComponent<engine::Image>();
            settings->_audioController = audio;
            engine::SceneObject& confirm = scene.CreateObject("ResetConfirm", &menu);
            // The question starts hidden, so a test that finds it open knows that
            // OpenResetConfirmation showed it.
            confirm.SetActive(false);
            settings->_resetConfirmPanel = &confirm;
            settings->_resetConfirmText = &scene.CreateObject("Question", &confirm).AddComponent<engine::TextLabel>();

            nameInput = &scene.CreateObject("NameField").AddComponent<engine::TextInput>();
            // PlayerName writes into the field it is given here. The field lies outside the
            // settings menu and does not depend on it.
            scene.CreateObject("Name").AddComponent<PlayerName>()._nameInput = nameInput;
        });
        engine::SceneManager::LoadNow(SETTINGS_SCENE);
    }

    // A running total, not a count per action. Tests that look at one action subtract the total
    // from before it.
    std::size_t Selections() const { return engine::Haptics::CountOf(engine::HapticKind::Selection); }
    // Brings an angle above 180 back to its negative form, so that a turn below zero can be
    // compared by size: 350 becomes -10, while 10 stays 10.
    float GearAngle() const {
        const float z = settings->_gearButton->LocalEulerAngles().z;
        return z > 180.f ? z - 360.f : z;
    }

    // These point into the scene and own nothing. They are null until OpenMenu, and must not be
    // used once another scene has replaced the one they came from.
    AudioItemController* audio = nullptr;
    engine::AudioSource* output = nullptr;
    Settings* settings = nullptr;
    engine::TextInput* nameInput = nullptr;
};

TEST_F(SettingsTest, ANewProfileHasBothOnAndWritesThemAtOnce) {
    OpenMenu();
    EXPECT_TRUE(settings->IsSoundOn());
    EXPECT_TRUE(settings->IsVibroOn());
    // The test wrote neither key, so a 1 here shows that opening the menu stored the default.
    EXPECT_EQ(Profile::ReadInt(Settings::IS_SOUND), 1);
    EXPECT_EQ(Profile::ReadInt(Settings::IS_VIBRO), 1);
    EXPECT_EQ(settings->_soundButtonImage->sprite.name, "sound_on");
    EXPECT_EQ(settings->_vibroButtonImage->sprite.name, "vibro_on");
    EXPECT_TRUE(output->Enabled());
    EXPECT_TRUE(engine::Haptics::IsEnabled());
    EXPECT_EQ(Selections(), 2u);  // one from each setter
}

TEST_F(SettingsTest, SavedOffSettingsSilenceMusicAndHaptics) {
    // Both keys have to be saved before OpenMenu, because opening is when the menu applies them.
    Profile::WriteInt(Settings::IS_SOUND, 0);
    Profile::WriteInt(Settings::IS_VIBRO, 0);
    OpenMenu();
    EXPECT_EQ(settings->_soundButtonImage->sprite.name, "sound_off");
    EXPECT_EQ(settings->_vibroButtonImage->sprite.name, "vibro_off");
    EXPECT_FALSE(output->Enabled());
    EXPECT_FALSE(engine::Haptics::IsEnabled());
    EXPECT_EQ(Selections(), 1u);  // the music setter's, while haptics were still on
    // Opening must not replace a saved 0 with the default 1.
    EXPECT_EQ(Profile::ReadInt(Settings::IS_SOUND), 0);
    EXPECT_EQ(Profile::ReadInt(Settings::IS_VIBRO), 0);
}


TEST_F(SettingsTest, MusicTapsFlipPictureAndKeyWithTheirHaptics) {
    // The music toggle plays two selections on each tap, whether it goes off or on.
    TapTwice({"Music", &Settings::ChangeSoundSetting, {2, 2}, Settings::IS_SOUND});
}

TEST_F(SettingsTest, VibrationTapsFlipPictureAndKeyWithTheirHaptics) {
    // Off plays nothing; on plays one once haptics are back.
    TapTwice({"Vibration", &Settings::ChangeVibroSetting, {0, 1}, Settings::IS_VIBRO});
}

TEST_F(SettingsTest, MusicToggleSwitchesTheOutputAndPicture) {
    OpenMenu();
    settings->ChangeSoundSetting();
    EXPECT_FALSE(output->Enabled());
    EXPECT_EQ(settings->_soundButtonImage->sprite.name, "sound_off");
    settings->ChangeSoundSetting();
    EXPECT_TRUE(output->Enabled());
    EXPECT_EQ(settings->_soundButtonImage->sprite.name, "sound_on");
}

TEST_F(SettingsTest, VibrationOffSilencesEveryHaptic) {
    OpenMenu();
    settings->ChangeVibroSetting();
    EXPECT_FALSE(engine::Haptics::IsEnabled());
    EXPECT_EQ(settings->_vibroButtonImage->sprite.name, "vibro_off");
    // Counts haptics of every kind, not only selections, and is taken after vibration went off.
    // Any haptic from the music toggle or the gear would raise it.
    const std::size_t before = engine::Haptics::Played().size();
    settings->ChangeSoundSetting();
    settings->SwitchPanel();
    EXPECT_EQ(engine::Haptics::Played().size(), before);
}

TEST_F(SettingsTest, TheGearTurnsOutAndBackWhileThePanelSlides) {
    OpenMenu();
    settings->SwitchPanel();
    EXPECT_TRUE(settings->IsPanelOpen());
    // Halfway through, the gear must lie strictly between its two resting angles; a jump straight
    // to the end would fail here.
    Seconds(Settings::PANEL_DURATION / 2);
    EXPECT_LT(GearAngle(), 0.f);
    EXPECT_GT(GearAngle(), Settings::GEAR_OPEN_ANGLE);
    Seconds(Settings::PANEL_DURATION / 2);
    EXPECT_NEAR(GearAngle(), Settings::GEAR_OPEN_ANGLE, 1e-3f);
    EXPECT_FLOAT_EQ(settings->_buttonsPanel->LocalPosition().x, Settings::PANEL_OPEN_X);
    // The slide moves the panel along x only, so y keeps the value given in OpenMenu.
    EXPECT_FLOAT_EQ(settings->_buttonsPanel->LocalPosition().y, 20.f);

    settings->SwitchPanel();
    EXPECT_FALSE(settings->IsPanelOpen());
    Seconds(Settings::PANEL_DURATION / 2);
    EXPECT_LT(GearAngle(), 0.f);  // back the short way, not round through +180
    EXPECT_GT(GearAngle(), Settings::GEAR_OPEN_ANGLE);
    Seconds(Settings::PANEL_DURATION / 2);
    EXPECT_NEAR(GearAngle(), 0.f, 1e-3f);
}

TEST_F(SettingsTest, OpeningAndClosingTwiceEndsClosed) {
    OpenMenu();
    // Four switches open and close the panel twice. An even number leaves it closed, wherever each
    // slide had got to when the next one began.
    for (int i = 0; i < 4; ++i) {
        settings->SwitchPanel();
        Seconds(0.125f);
    }
    // Gives the last slide its full duration, so the checks below see the resting position.
    Seconds(Settings::PANEL_DURATION);
    EXPECT_FALSE(settings->IsPanelOpen());
    EXPECT_NEAR(GearAngle(), 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(settings->_buttonsPanel->LocalPosition().x, Settings::PANEL_CLOSED_X);
}

TEST_F(SettingsTest, TheResetAsksFirstAndCancellingKeepsEverything) {
    OpenMenu();
    Profile::WriteInt("PlayerCoins", 750);
    settings->OpenResetConfirmation();
    EXPECT_TRUE(settings->IsResetConfirmationOpen());
    EXPECT_EQ(settings->_resetConfirmText->text, Settings::RESET_CONFIRM_TEXT);
    // A few frames pass so that an erase or a scene change put off to a later frame would be
    // caught too.
    Frames(2);
    EXPECT_EQ(Profile::ReadInt("PlayerCoins"), 750);  // asking erases nothing

    settings->CloseResetConfirmation();
    EXPECT_FALSE(settings->IsResetConfirmationOpen());
    Frames(2);
    EXPECT_EQ(Profile::ReadInt("PlayerCoins"), 750);
    // Cancelling must also leave the player in the settings scene.
    EXPECT_EQ(engine::SceneManager::Active()->BuildIndex(), SETTINGS_SCENE);
}

TEST_F(SettingsTest, ConfirmedResetErasesTheProfileAndOpensTheBootScene) {
    OpenMenu();
    // Each key has to exist first, or its absence after the reset would prove nothing. The two
    // settings keys need no write here, as opening the menu stored them.
    for (const char* key : {"PlayerCoins", "PlayerHp", "ChosenFlag", "ChosenCharacter", "CurrentWins", "IsFirstStart"})
        Profile::WriteInt(key, 3);
    Profile::WriteString("PlayerName", "Morgana");
    settings->OpenResetConfirmation();
    settings->OnReset();  // the confirmation's confirm button
    // Checked before any frame runs: the erase happens inside OnReset, while the boot scene is
    // looked for one frame later.
    for (const char* key : {"PlayerCoins", "PlayerHp", "ChosenFlag", "ChosenCharacter", "CurrentWins", "IsFirstStart",
                            "PlayerName", Settings::IS_SOUND, Settings::IS_VIBRO})
        EXPECT_FALSE(Profile::Has(key)) << key;
    Frames(1);
    ASSERT_NE(engine::SceneManager::Active(), nullptr);
    EXPECT_EQ(engine::SceneManager::Active()->BuildIndex(), BOOT_SCENE);
}

TEST_F(SettingsTest, ClosingTheGearMenuDropsAnOpenQuestion) {
    OpenMenu();
    settings->OpenPanel();
    settings->OpenResetConfirmation();
    // Nothing has closed the question up to here, so only ClosePanel can be what drops it.
    settings->ClosePanel();
    EXPECT_FALSE(settings->IsResetConfirmationOpen());
}

TEST_F(SettingsTest, TheNameFieldShowsTheSavedNameOrPlayer) {
    for (const std::string saved : {"", "Morgana"}) {
        SCOPED_TRACE(saved);
        // An empty entry leaves the key unwritten and expects the default name. It has to come
        // before a saved one, because the profile keeps its keys from one round to the next.
        if (!saved.empty()) Profile::WriteString(PlayerName::PLAYER_NAME, saved);
        OpenMenu();
        Frames(1);
        EXPECT_EQ(nameInput->text, saved.empty() ? "Player" : saved);
    }
}

}  // namespace
