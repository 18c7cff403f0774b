#include "menus/PlayerName.h"

#include "platform/store/Profile.h"

void PlayerName::OnFirstFrame() { SetSavedName(); }

void PlayerName::SetSavedName() {
    auto* input = _nameInput.Get();
    if (input == nullptr) return;
    input->SetText(engine::Profile::Has(PLAYER_NAME) ? engine::Profile::ReadString(PLAYER_NAME) : DEFAULT_NAME);
}
