#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/Sprite.h"

class FlagsImagesData;

// The main menu's flag picker, built like the character picker: a button showing the chosen
// flag and a pop-up panel of flags. Its button image is shared by the whole program: the
// player's status panel takes the player's flag from it (GetChosenFlag) whenever it is set up.
class FlagChooser : public engine::Component {
public:
    static constexpr const char* CHOSEN_FLAG = "ChosenFlag";
    static constexpr float PANEL_DURATION = 0.4f;

    // Set in the scene
    engine::Ref<engine::GameObject> _flagsPanel;
    std::shared_ptr<const FlagsImagesData> _flagsImagesData;

    FlagChooser();
    ~FlagChooser() override;

    // The flag the most recently created chooser shows now; an empty sprite when no chooser
    // of the running scene exists.
    static engine::Sprite GetChosenFlag();

    void OpenPanel();
    void ClosePanel();
    void SwitchPanel();
    // flagNumber is the tapped icon's index in the catalogue.
    void ChangeFlag(int flagNumber);

    bool IsPanelOpen() const { return _isPanelOpen; }
    static engine::Image* MainImage() { return _mainImage.Get(); }

    std::string_view TypeName() const override { return "FlagChooser"; }

protected:
    void Awake() override;
    void Start() override;

private:
    void StartSetUp();
    struct Animations;

    static inline engine::Ref<engine::Image> _mainImage;
    bool _isPanelOpen = false;
    std::unique_ptr<Animations> _animations;
};
