#include "duel/PlayerStatus.h"

#include "platform/store/Profile.h"

void PlayerStatus::ChangeName() {
    if (!_nameInput) return;
    // A name left empty (or only spaces) keeps the one before.
    if (_nameInput->text.find_first_not_of(' ') == std::string::npos) {
        _nameInput->SetText(Name());
        return;
    }
    SetName(_nameInput->text);
    engine::Profile::WriteString(PLAYER_NAME, Name());
}
