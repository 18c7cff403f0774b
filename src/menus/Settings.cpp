/*
 * Applies the sound and vibration choices and moves the sliding panel. On creation both choices
 * are read from the profile and passed through the same setters the toggles use, so loading also
 * refreshes the pictures and writes the keys back. Opening and closing share one pair of tweens,
 * and each movement starts by killing the previous one. Scene references are tested where they are
 * used, so an unset one skips just its own effect.
 */
#include "menus/Settings.h"

#include "flow/AudioItemController.h"
#include "platform/core/SceneManager.h"
#include "platform/presentation/Haptics.h"
#include "platform/store/Profile.h"
#include "platform/tween/ObjectTweens.h"

// The latest gear and panel tweens, kept so that the next movement can stop them.
struct Settings::Animations {
    engine::Tween gear;
    engine::Tween panel;
};

namespace {

constexpr int BOOT_SCENE_INDEX = 0;

void Select() { engine::Haptics::Play(engine::HapticKind::Selection); }

// A key that was never written counts as on. Once written, 1 means on and any other number means
// off.
bool SavedFlag(const char* key) { return !engine::Profile::Has(key) || engine::Profile::ReadInt(key) == 1; }

}  // namespace

Settings::Settings() : _animations(std::make_unique<Animations>()) {}
// Defined here, where Animations is complete, because the unique_ptr must see the full type to
// delete it.
Settings::~Settings() = default;

void Settings::OnCreated() { LoadSavedSettings(); }

void Settings::LoadSavedSettings() {
    SetIsSoundOn(SavedFlag(IS_SOUND));
    SetIsVibroOn(SavedFlag(IS_VIBRO));
}

void Settings::SetIsSoundOn(bool value) {
    _isSoundOn = value;
    Select();
    auto* audio = _audioController.Get();
    auto* picture = _soundButtonImage.Get();
    if (value) {
        if (audio != nullptr) audio->TurnOnSound();
        if (picture != nullptr) picture->sprite = onSound;
        engine::Profile::WriteInt(IS_SOUND, 1);
    } else {
        if (audio != nullptr) audio->TurnOFFSound();
        if (picture != nullptr) picture->sprite = offSound;
        engine::Profile::WriteInt(IS_SOUND, 0);
    }
}

void Settings::SetIsVibroOn(bool value) {
    _isVibroOn = value;
    auto* picture = _vibroButtonImage.Get();
    if (!value) {
        engine::Haptics::SetEnabled(false);
        if (picture != nullptr) picture->sprite = offVibro;
        engine::Profile::WriteInt(IS_VIBRO, 0);
        return;
    }
    // Haptics are enabled before Select runs, so the pulse that confirms switching on is not
    // requested while they are still off. The off branch returns without a pulse.
    engine::Haptics::SetEnabled(true);
    if (picture != nullptr) picture->sprite = onVibro;
    engine::Profile::WriteInt(IS_VIBRO, 1);
    Select();
}

void Settings::ChangeSoundSetting() {
    Select();
    SetIsSoundOn(!_isSoundOn);
}

void Settings::ChangeVibroSetting() { SetIsVibroOn(!_isVibroOn); }

void Settings::OpenPanel() {
    // A tap during a slide would otherwise leave two tweens pulling the same object towards
    // opposite ends.
    _animations->gear.Kill();
    _animations->panel.Kill();
    if (auto* gear = _gearButton.Get())
        _animations->gear = engine::ObjectTweens::LocalRotate(*gear, {0.f, 0.f, GEAR_OPEN_ANGLE}, PANEL_DURATION,
                                                              engine::RotateMode::Literal)
                                .BoundTo(*this);
    if (auto* panel = _buttonsPanel.Get())
        _animations->panel = engine::ObjectTweens::LocalMoveX(*panel, PANEL_OPEN_X, PANEL_DURATION).BoundTo(*this);
    // Set as the slide starts, not when it ends, so SwitchPanel reverses a panel that is still
    // moving.
    _isPanelOpen = true;
    Select();
}

void Settings::ClosePanel() {
    _animations->gear.Kill();
    _animations->panel.Kill();
    if (auto* gear = _gearButton.Get())
        _animations->gear =
            engine::ObjectTweens::LocalRotate(*gear, {0.f, 0.f, 0.f}, PANEL_DURATION, engine::RotateMode::Shortest)
                .BoundTo(*this);
    if (auto* panel = _buttonsPanel.Get())
        _animations->panel = engine::ObjectTweens::LocalMoveX(*panel, PANEL_CLOSED_X, PANEL_DURATION).BoundTo(*this);
    // A question left open would outlive the panel it belongs to.
    if (auto* confirm = _resetConfirmPanel.Get()) confirm->SetActive(false);
    _isPanelOpen = false;
    Select();
}

void Settings::SwitchPanel() {
    if (_isPanelOpen)
        ClosePanel();
    else
        OpenPanel();
}

void Settings::OpenResetConfirmation() {
    if (auto* text = _resetConfirmText.Get()) text->text = RESET_CONFIRM_TEXT;
    if (auto* confirm = _resetConfirmPanel.Get()) confirm->SetActive(true);
    Select();
}

void Settings::CloseResetConfirmation() {
    if (auto* confirm = _resetConfirmPanel.Get()) confirm->SetActive(false);
    Select();
}

// Read from the panel's own active flag, so there is no second state to keep in step. An unset
// panel counts as closed.
bool Settings::IsResetConfirmationOpen() const {
    auto* confirm = _resetConfirmPanel.Get();
    return confirm != nullptr && confirm->ActiveSelf();
}

void Settings::OnReset() {
    // Erased before the scene loads, so that whatever reads the profile there finds no keys;
    // SavedFlag then reports both toggles as on.
    engine::Profile::EraseAll();
    engine::SceneManager::LoadScene(BOOT_SCENE_INDEX);
}
