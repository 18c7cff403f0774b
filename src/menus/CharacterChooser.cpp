#include "menus/CharacterChooser.h"

#include "duel/newPlayerController.h"
#include "menus/CharacterModelsData.h"
#include "platform/store/Profile.h"

void CharacterChooser::OnCreated() { _mainImage = Object().GetComponent<engine::Image>(); }

void CharacterChooser::OnFirstFrame() { StartSetUp(); }

void CharacterChooser::StartSetUp() {
    auto* image = _mainImage.Get();
    if (image == nullptr || !_characterModelsData) return;
    if (engine::Profile::Has(CHOSEN_CHARACTER))
        image->sprite = _characterModelsData->GetCharacter(engine::Profile::ReadInt(CHOSEN_CHARACTER)).CharacterIcon;
    else
        image->sprite = _characterModelsData->GetStartCharacter().CharacterIcon;
}

void CharacterChooser::OpenPanel() { _popup.Open(*this, _iconPanel.Get()); }

void CharacterChooser::ClosePanel() { _popup.Close(*this, _iconPanel.Get()); }

void CharacterChooser::SwitchPanel() { _popup.Switch(*this, _iconPanel.Get()); }

void CharacterChooser::ChangeCharacterModel(int charNumber) {
    if (auto* image = _mainImage.Get(); image != nullptr && _characterModelsData)
        image->sprite = _characterModelsData->GetCharacter(charNumber).CharacterIcon;
    if (auto* player = _playerController.Get()) player->SetModel(charNumber);
    engine::Profile::WriteInt(CHOSEN_CHARACTER, charNumber);
    ClosePanel();
}
