#pragma once

#include <memory>
#include <string_view>

#include "menus/ChooserPopup.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/Sprite.h"

class FlagsImagesData;

// The main menu's flag picker, built like the character picker: a button showing the chosen
// flag and a pop-up panel of flags. Its button image is shared by the whole program: the
// player's status panel takes the player's flag from it (GetChosenFlag) whenever it is set up.
class FlagChooser : public engine::Component {
public:
    static constexpr const char* CHOSEN_FLAG = "ChosenFlag";
    // The choice of no flag at all (saved as such, so it stays chosen).
    static constexpr int NO_FLAG = -1;

    // Set in the scene
    engine::Ref<engine::SceneObject> _flagsPanel;
    std::shared_ptr<const FlagsImagesData> _flagsImagesData;
    // One mark per entry of the panel, "no flag" first, then the catalogue's flags.
    std::vector<engine::Ref<engine::SceneObject>> _choiceMarks;

    // The flag the most recently created chooser shows now; an empty sprite when no chooser
    // of the running scene exists.
    static engine::Sprite GetChosenFlag();

    void OpenPanel();
    void ClosePanel();
    void SwitchPanel();
    // flagNumber is the tapped icon's index in the catalogue, or NO_FLAG.
    void ChangeFlag(int flagNumber);

    bool IsPanelOpen() const { return _popup.IsOpen(); }
    static engine::Image* MainImage() { return _mainImage.Get(); }

    std::string_view TypeName() const override { return "FlagChooser"; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    void StartSetUp();
    void MarkChoice(int flagNumber);

    static inline engine::Ref<engine::Image> _mainImage;
    ChooserPopup _popup;
};
