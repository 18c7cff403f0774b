/*
 * Keeps the menu icon, the choice marks, the player's model and the saved profile value in
 * agreement. The first frame restores the saved choice to the icon and marks; a tap updates all
 * four and closes the panel.
 */
#include "menus/CharacterChooser.h"

#include <algorithm>

#include "duel/newPlayerController.h"
#include "menus/CharacterModelsData.h"
#include "platform/store/Profile.h"

void CharacterChooser::OnCreated() { _mainImage = Object().GetComponent<engine::Image>(); }

void CharacterChooser::OnFirstFrame() { StartSetUp(); }

void CharacterChooser::StartSetUp() {
    auto* image = _mainImage.Get();
    if (image == nullptr || !_characterModelsData) return;
    const int choice =
        engine::Profile::Has(CHOSEN_CHARACTER) ? engine::Profile::ReadInt(CHOSEN_CHARACTER) : START_CHARACTER;
    image->sprite = _characterModelsData->GetChosenCharacter(choice).CharacterIcon;
    MarkChoice(choice);
}

void CharacterChooser::MarkChoice(int charNumber) {
    // Mark 0 belongs to the starting wizard, so catalogue index n has mark n + 1. With 5 marks
    // last is 3: choice -1 gives mark 0, 2 gives mark 3, and 9 is capped to mark 4.
    const int last = static_cast<int>(_choiceMarks.size()) - 2;
    ChooserPopup::MarkChoice(_choiceMarks, charNumber < 0 ? 0 : std::min(charNumber, last) + 1);
}

void CharacterChooser::OpenPanel() { _popup.Open(*this, _iconPanel.Get()); }

void CharacterChooser::ClosePanel() { _popup.Close(*this, _iconPanel.Get()); }

void CharacterChooser::SwitchPanel() { _popup.Switch(*this, _iconPanel.Get()); }

void CharacterChooser::ChangeCharacterModel(int charNumber) {
    if (auto* image = _mainImage.Get(); image != nullptr && _characterModelsData)
        image->sprite = _characterModelsData->GetChosenCharacter(charNumber).CharacterIcon;
    if (auto* player = _playerController.Get()) player->SetModel(charNumber);
    engine::Profile::WriteInt(CHOSEN_CHARACTER, charNumber);
    MarkChoice(charNumber);
    ClosePanel();
}
