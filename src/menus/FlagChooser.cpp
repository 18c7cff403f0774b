/*
 * Keeps the flag choice in step in three places: the button image, the saved profile and the marks
 * in the panel. The first frame restores the saved choice; ChangeFlag updates all three and closes
 * the panel.
 */
#include "menus/FlagChooser.h"

#include <algorithm>

#include "menus/FlagsImagesData.h"
#include "platform/store/Profile.h"

engine::Sprite FlagChooser::GetChosenFlag() {
    auto* image = _mainImage.Get();
    return image != nullptr ? image->sprite : engine::Sprite{};
}

void FlagChooser::OnCreated() { _mainImage = Object().GetComponent<engine::Image>(); }

void FlagChooser::OnFirstFrame() { StartSetUp(); }

void FlagChooser::StartSetUp() {
    auto* image = _mainImage.Get();
    if (image == nullptr || !_flagsImagesData) return;
    const bool saved = engine::Profile::Has(CHOSEN_FLAG);
    const int choice = saved ? engine::Profile::ReadInt(CHOSEN_FLAG) : NO_FLAG;
    // Without a saved choice the image keeps the sprite it already has, though the no-flag entry
    // is marked.
    if (saved) image->sprite = _flagsImagesData->GetChosenFlag(choice);
    MarkChoice(choice);
}

void FlagChooser::MarkChoice(int flagNumber) {
    const int last = static_cast<int>(_choiceMarks.size()) - 2;
    // Entry 0 is no flag, so flag 2 marks entry 3; with 6 marks, flag 9 is held to 4 and marks
    // entry 5.
    ChooserPopup::MarkChoice(_choiceMarks, flagNumber < 0 ? 0 : std::min(flagNumber, last) + 1);
}

void FlagChooser::OpenPanel() { _popup.Open(*this, _flagsPanel.Get()); }

void FlagChooser::ClosePanel() { _popup.Close(*this, _flagsPanel.Get()); }

void FlagChooser::SwitchPanel() { _popup.Switch(*this, _flagsPanel.Get()); }

void FlagChooser::ChangeFlag(int flagNumber) {
    if (auto* image = _mainImage.Get(); image != nullptr && _flagsImagesData)
        image->sprite = _flagsImagesData->GetChosenFlag(flagNumber);
    engine::Profile::WriteInt(CHOSEN_FLAG, flagNumber);
    MarkChoice(flagNumber);
    ClosePanel();
}
