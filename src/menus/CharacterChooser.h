#pragma once

#include <memory>
#include <string_view>

#include "menus/ChooserPopup.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/presentation/Image.h"

class CharacterModelsData;
class newPlayerController;

// The main menu's character picker: a button showing the chosen wizard's icon and a pop-up
// panel of icons. Tapping the button opens or closes the panel; tapping an icon swaps the
// player's model at once, saves the choice and closes the panel. The saved index is kept as
// tapped; the catalogue brings it into range when it is shown.
class CharacterChooser : public engine::Component {
public:
    static constexpr const char* CHOSEN_CHARACTER = "ChosenCharacter";
    // The choice of the wizard every player starts with.
    static constexpr int START_CHARACTER = -1;

    // Set in the scene
    engine::Ref<engine::SceneObject> _iconPanel;
    std::shared_ptr<const CharacterModelsData> _characterModelsData;
    engine::Ref<newPlayerController> _playerController;
    // One mark per entry of the panel, the starting wizard first, then the catalogue's.
    std::vector<engine::Ref<engine::SceneObject>> _choiceMarks;

    void OpenPanel();
    void ClosePanel();
    void SwitchPanel();
    // charNumber is the tapped icon's index in the catalogue, or START_CHARACTER.
    void ChangeCharacterModel(int charNumber);

    bool IsPanelOpen() const { return _popup.IsOpen(); }
    engine::Image* MainImage() const { return _mainImage.Get(); }

    std::string_view TypeName() const override { return "CharacterChooser"; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    void StartSetUp();
    void MarkChoice(int charNumber);

    engine::Ref<engine::Image> _mainImage;
    ChooserPopup _popup;
};
