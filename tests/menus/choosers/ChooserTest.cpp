/*
 * Runs the menu's character and flag choosers in a small scene beside a rigged wizard, and checks
 * what they show, save and pass on. OpenMenu registers and loads the scene, so a test that needs a
 * saved choice writes it to the Profile first. A pick is saved with the index as tapped, while the
 * sprite shown comes from the catalogue, which clamps the index. Opening and closing a panel gives
 * a selection haptic, which the tests count, and the scale animation is followed frame by frame.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "../../tutorial/WizardKit.h"
#include "duel/CharacterStatus.h"
#include "duel/newPlayerController.h"
#include "flow/GameController.h"
#include "game/GameTest.h"
#include "menus/CharacterChooser.h"
#include "menus/CharacterModelsData.h"
#include "menus/FlagChooser.h"
#include "menus/FlagsImagesData.h"
#include "platform/core/SceneManager.h"
#include "platform/presentation/Haptics.h"
#include "platform/presentation/Image.h"
#include "platform/store/Profile.h"

using engine::Profile;
using testing_support::GameFrameTest;
using testing_support::STEP;

namespace {

constexpr int MENU_SCENE = 930;

// Five flags give the indices 0 to 4, so a saved 99 shows flag_4. The separate no_flag sprite is
// reached through FlagChooser::NO_FLAG.
std::shared_ptr<const FlagsImagesData> Flags() {
    std::vector<engine::Sprite> flags;
    for (int i = 0; i < 5; ++i) flags.push_back({"flag_" + std::to_string(i), {96.f, 64.f}});
    return std::make_shared<const FlagsImagesData>(std::move(flags), engine::Sprite{"no_flag", {96.f, 64.f}});
}

// The menu's two pickers beside the player's wizard.
class ChooserTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Profile::WriteInt(GameController::IS_FIRST_START, 1);
    }

    void OpenMenu() {
        // The scene is built by this callback, which fills the fixture's pointers. They belong to
        // the scene and must not be used once it is gone.
        engine::SceneManager::Register(MENU_SCENE, "Menu", [this](engine::Scene& scene) {
            engine::SceneObject& wizard = scene.CreateObject("Player");
            wizard.SetTag("Player");
            wizard_kit::RigDuellist(wizard, false);
            // Set before the choosers are wired, because the character chooser is given this
            // pointer further down.
            player = &wizard.AddComponent<newPlayerController>();

            engine::SceneObject& characterButton = scene.CreateObject("CharacterButton");
            characterButton.AddComponent<engine::Image>(engine::Sprite{"scene_character", {64.f, 64.f}});
            characters = &characterButton.AddComponent<CharacterChooser>();
            characters->_iconPanel = &scene.CreateObject("CharacterPanel", &characterButton);
            // Inactive and at scale zero is the closed state, the same one a finished shrink
            // leaves behind, so the first switch opens the panel.
            characters->_iconPanel->SetActive(false);
            characters->_iconPanel->SetLocalScale(glm::vec3(0.f));
            characters->_characterModelsData = CharacterModelsData::Load();
            characters->_playerController = player;

            engine::SceneObject& flagButton = scene.CreateObject("FlagButton");
            // The button's own sprite has a name outside the catalogue, so a test can tell whether
            // the chooser replaced it. With a new profile this one stays, while the character
            // button changes to icon_start.
            flagButton.AddComponent<engine::Image>(engine::Sprite{"scene_flag", {96.f, 64.f}});
            flags = &flagButton.AddComponent<FlagChooser>();
            flags->_flagsPanel = &scene.CreateObject("FlagPanel", &flagButton);
            flags->_flagsPanel->SetActive(false);
            flags->_flagsPanel->SetLocalScale(glm::vec3(0.f));
            flags->_flagsImagesData = Flags();

            status = &wizard_kit::MakeStatus(scene.CreateObject("PlayerStatus"));
        });
        engine::SceneManager::LoadNow(MENU_SCENE);
        Frames(1);
        // Clears what the set-up may have recorded, so Selections counts only what the test itself
        // does.
        engine::Haptics::Reset();
    }

    std::size_t Selections() const { return engine::Haptics::CountOf(engine::HapticKind::Selection); }

    wizard_kit::Kit kit;
    newPlayerController* player = nullptr;
    CharacterChooser* characters = nullptr;
    FlagChooser* flags = nullptr;
    CharacterStatus* status = nullptr;
};

TEST_F(ChooserTest, ANewProfileShowsTheStartModelAndTheScenesFlag) {
    OpenMenu();
    EXPECT_EQ(characters->MainImage()->sprite.name, "icon_start");
    EXPECT_EQ(FlagChooser::GetChosenFlag().name, "scene_flag");
    // Showing the defaults must not write them: the keys stay absent until the player picks
    // something.
    EXPECT_FALSE(Profile::Has(CharacterChooser::CHOSEN_CHARACTER));
    EXPECT_FALSE(Profile::Has(FlagChooser::CHOSEN_FLAG));
}

TEST_F(ChooserTest, SavedChoicesAreShownClampedByTheCatalogues) {
    Profile::WriteInt(CharacterChooser::CHOSEN_CHARACTER, 1);
    Profile::WriteInt(FlagChooser::CHOSEN_FLAG, 99);
    OpenMenu();
    EXPECT_EQ(characters->MainImage()->sprite.name, "icon_1");
    EXPECT_EQ(FlagChooser::GetChosenFlag().name, "flag_4");
}

// index is the number tapped and saved, and shown is the sprite name expected after clamping.
struct Pick {
    int index;
    std::string shown;
};
std::ostream& operator<<(std::ostream& out, const Pick& p) { return out << "index " << p.index; }

class FlagPickTest : public ChooserTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(FlagPickTest, APickIsSavedAsTappedShownClampedAndClosesThePanel) {
    const Pick& pick = GetParam();
    OpenMenu();
    flags->OpenPanel();
    // Lets the opening finish, so the pick closes a fully open panel.
    Seconds(ChooserPopup::DURATION);
    flags->ChangeFlag(pick.index);

    EXPECT_EQ(Profile::ReadInt(FlagChooser::CHOSEN_FLAG), pick.index);
    EXPECT_EQ(FlagChooser::GetChosenFlag().name, pick.shown);
    // The panel counts as closed at once, but its object stays active until the shrink has run for
    // DURATION.
    EXPECT_FALSE(flags->IsPanelOpen());
    EXPECT_EQ(Selections(), 2u);  // the open, then the close
    Seconds(ChooserPopup::DURATION);
    EXPECT_FALSE(flags->_flagsPanel->ActiveSelf());

    // The player's panel takes the flag from the chooser when it is next set up.
    status->SetUpStatus(100.f);
    EXPECT_EQ(status->_flagImage->sprite.name, pick.shown);
}

// Index 99 is saved as 99 yet shows flag_4, so the saved number and the shown flag can differ.
INSTANTIATE_TEST_SUITE_P(Indices, FlagPickTest,
                         ::testing::Values(Pick{3, "flag_3"}, Pick{99, "flag_4"}, Pick{0, "flag_0"},
                                           Pick{FlagChooser::NO_FLAG, "no_flag"}));

class CharacterPickTest : public ChooserTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(CharacterPickTest, APickSwapsTheWizardsModelAndIsSavedAsTapped) {
    const Pick& pick = GetParam();
    OpenMenu();
    // The model in place before the pick is kept to prove that the swap brings in another object
    // and does not merely change the icon.
    engine::SceneObject* before = player->CharacterModel();
    characters->ChangeCharacterModel(pick.index);
    Frames(2);

    EXPECT_EQ(characters->MainImage()->sprite.name, pick.shown);
    EXPECT_EQ(Profile::ReadInt(CharacterChooser::CHOSEN_CHARACTER), pick.index);
    ASSERT_NE(player->CharacterModel(), nullptr);
    EXPECT_NE(player->CharacterModel(), before);
    // substr(5) drops "icon_", so icon_2 becomes "KitWizard2". Calling rfind from position 0 tests
    // for a prefix only, which allows the object's name to have something after it.
    EXPECT_EQ(player->CharacterModel()->Name().rfind("KitWizard" + pick.shown.substr(5), 0), 0u)
        << player->CharacterModel()->Name();
    EXPECT_FALSE(characters->IsPanelOpen());
    // The panel was never opened in this test, so the pick alone accounts for the one selection.
    EXPECT_EQ(Selections(), 1u);
}

// Both cases show icon_2, as 7 lies past the end of the list and falls back to the last entry,
// while the Profile must still hold 7.
INSTANTIATE_TEST_SUITE_P(Indices, CharacterPickTest, ::testing::Values(Pick{2, "icon_2"}, Pick{7, "icon_2"}));

TEST_F(ChooserTest, OpeningOvershootsThenSettlesAtFullSize) {
    OpenMenu();
    engine::SceneObject& panel = *characters->_iconPanel;
    characters->SwitchPanel();
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_TRUE(characters->IsPanelOpen());
    // The overshoot happens in mid-animation and is gone by the end, so the largest scale is
    // tracked on each frame.
    float largest = 0.f;
    for (float t = 0.f; t < ChooserPopup::DURATION; t += STEP) {
        Frames(1);
        largest = std::max(largest, panel.LocalScale().x);
    }
    EXPECT_GT(largest, 1.f);
    EXPECT_EQ(panel.LocalScale(), glm::vec3(1.f));
}

TEST_F(ChooserTest, SwitchingTwiceQuicklyClosesFromThePartlyGrownScale) {
    OpenMenu();
    engine::SceneObject& panel = *flags->_flagsPanel;
    flags->SwitchPanel();
    Seconds(0.125f);
    const float grown = panel.LocalScale().x;
    // These two checks guard the premise: the panel must be caught part-way through growing, or
    // the rest would say nothing about reversing an unfinished opening.
    ASSERT_GT(grown, 0.f);
    ASSERT_LT(grown, 1.f);

    flags->SwitchPanel();
    EXPECT_FALSE(flags->IsPanelOpen());
    EXPECT_TRUE(panel.ActiveSelf());  // until the shrink ends
    Frames(1);
    // The shrink has to start from the current scale. Starting again from full size would show up
    // as a jump after this one frame.
    EXPECT_LT(std::abs(panel.LocalScale().x - grown), 0.1f);  // no jump back to full size
    Seconds(ChooserPopup::DURATION);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(panel.LocalScale(), glm::vec3(0.f));
    EXPECT_EQ(Selections(), 2u);

    // Opened again straight after a close: the finished shrink does not hide it.
    flags->SwitchPanel();
    flags->SwitchPanel();
    flags->SwitchPanel();
    // Open, close, open leaves the panel open. Waiting twice the duration gives a leftover shrink
    // time to end, which would deactivate the panel if it were still in force.
    Seconds(2 * ChooserPopup::DURATION);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(panel.LocalScale(), glm::vec3(1.f));
}

TEST_F(ChooserTest, TheChosenFlagIsGoneWithItsScene) {
    OpenMenu();
    engine::SceneManager::Reset();
    // GetChosenFlag is static and can be called without a chooser. After the scene is gone it must
    // give an empty sprite, which converts to false, and not the flag last shown.
    EXPECT_FALSE(static_cast<bool>(FlagChooser::GetChosenFlag()));
}

}  // namespace
