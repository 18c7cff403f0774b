#include "menus/PlayerName.h"

#include "platform/store/Profile.h"

void PlayerName::Start() { SetSavedName(); }

void PlayerName::SetSavedName() {
    auto* input = _nameInput.Get();
    if (input == nullptr) return;
    input->SetText(engine::Profile::HasKey(PLAYER_NAME) ? engine::Profile::GetString(PLAYER_NAME) : DEFAULT_NAME);
}
