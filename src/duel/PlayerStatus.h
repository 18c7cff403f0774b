#pragma once

#include "duel/CharacterStatus.h"
#include "platform/core/Ref.h"
#include "platform/presentation/TextInput.h"

// The player's own panel, with a text input through which the wizard is renamed. The name is
// kept in the saved profile under "PlayerName".
class PlayerStatus : public CharacterStatus {
    ENGINE_CLONEABLE(PlayerStatus)
public:
    // Set in the scene
    engine::Ref<engine::TextInput> _nameInput;

    // Takes the input's text as the name and saves it; the scene binds the input's edit event.
    void ChangeName();
};
