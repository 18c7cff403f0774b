#include "duel/PlayerStatus.h"

#include "platform/store/Profile.h"

void PlayerStatus::ChangeName() {
    if (!_nameInput) return;
    SetName(_nameInput->text);
    engine::Profile::WriteString(PLAYER_NAME, Name());
}
