#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/Sprite.h"
#include "platform/presentation/TextLabel.h"

class AudioItemController;

// The main menu's gear menu: the gear button slides out a small panel with a music toggle,
// a vibration toggle and a reset control. Both toggles show an on or off picture and are
// remembered in the saved profile; every control gives a selection haptic.
//
// The reset erases the whole profile (coins, stats, choices, progress) and restarts from the
// boot scene, which then behaves as on a new install. A single slip must not lose all that,
// so the reset control only opens a confirmation panel; its confirm button calls OnReset and
// its cancel button closes it.
class Settings : public engine::Component {
public:
    static constexpr const char* IS_VIBRO = "IsVibro";
    static constexpr const char* IS_SOUND = "IsSound";
    // The confirmation's question.
    static constexpr const char* RESET_CONFIRM_TEXT =
        "Erase everything?\nYour coins, upgrades, choices and progress will be lost.";
    // Seconds of the gear's turn and the panel's slide; the panel's local x when open and closed.
    static constexpr float PANEL_DURATION = 0.4f;
    static constexpr float PANEL_OPEN_X = 0.f;
    static constexpr float PANEL_CLOSED_X = -400.f;
    static constexpr float GEAR_OPEN_ANGLE = -150.f;

    // Set in the scene
    engine::Ref<engine::SceneObject> _gearButton;
    engine::Ref<engine::SceneObject> _buttonsPanel;
    engine::Sprite onSound;
    engine::Sprite offSound;
    engine::Sprite onVibro;
    engine::Sprite offVibro;
    engine::Ref<engine::Image> _soundButtonImage;
    engine::Ref<engine::Image> _vibroButtonImage;
    engine::Ref<AudioItemController> _audioController;
    // Set in the scene: the reset confirmation, inactive until the reset control is tapped.
    engine::Ref<engine::SceneObject> _resetConfirmPanel;
    engine::Ref<engine::TextLabel> _resetConfirmText;  // optional; given RESET_CONFIRM_TEXT

    Settings();
    ~Settings() override;

    // The gear button.
    void OpenPanel();
    void ClosePanel();
    void SwitchPanel();
    // The toggles.
    void ChangeSoundSetting();
    void ChangeVibroSetting();
    // The reset control opens the confirmation; its cancel button closes it.
    void OpenResetConfirmation();
    void CloseResetConfirmation();
    // The confirmation's confirm button: deletes every saved key and loads the boot scene.
    void OnReset();

    bool IsPanelOpen() const { return _isPanelOpen; }
    bool IsSoundOn() const { return _isSoundOn; }
    bool IsVibroOn() const { return _isVibroOn; }
    bool IsResetConfirmationOpen() const;

    std::string_view TypeName() const override { return "Settings"; }

protected:
    void OnCreated() override;

private:
    void LoadSavedSettings();
    // The setters carry every effect: picture, saved key, music output or haptics switch.
    void SetIsSoundOn(bool value);
    void SetIsVibroOn(bool value);
    struct Animations;

    bool _isPanelOpen = false;
    bool _isSoundOn = true;
    bool _isVibroOn = true;
    std::unique_ptr<Animations> _animations;
};
