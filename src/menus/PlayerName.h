#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/presentation/TextInput.h"
#include "platform/presentation/TextLabel.h"

// Fills the main menu's name field with the saved player name ("Player" for a new profile).
// Editing the name is the player's status panel's business; it saves the new name. While the
// field is being edited, the count of characters against the limit shows beside it.
class PlayerName : public engine::Component {
public:
    static constexpr const char* PLAYER_NAME = "PlayerName";
    static constexpr const char* DEFAULT_NAME = "Player";

    // Set in the scene
    engine::Ref<engine::TextInput> _nameInput;
    engine::Ref<engine::TextLabel> _limitText;

    std::string_view TypeName() const override { return "PlayerName"; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void SetSavedName();
};
