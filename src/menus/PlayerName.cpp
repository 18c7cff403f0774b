/*
 * Puts the saved or default name into the field once, on the first frame, then rewrites the
 * counter label on each frame from the field's focus and text.
 */
#include "menus/PlayerName.h"

#include <string>

#include "platform/store/Profile.h"

void PlayerName::OnFirstFrame() { SetSavedName(); }

void PlayerName::SetSavedName() {
    auto* input = _nameInput.Get();
    if (input == nullptr) return;
    input->SetText(engine::Profile::Has(PLAYER_NAME) ? engine::Profile::ReadString(PLAYER_NAME) : DEFAULT_NAME);
}

void PlayerName::OnFrame() {
    auto* input = _nameInput.Get();
    auto* limit = _limitText.Get();
    if (input == nullptr || limit == nullptr) return;
    // With 5 code points and a limit of 12 the label reads "5/12"; without focus it is emptied.
    limit->text = input->focused ? std::to_string(engine::TextInput::CodePointCount(input->text)) + "/" +
                                       std::to_string(input->characterLimit)
                                 : std::string();
}
