#include "menus/FlagChooser.h"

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
    if (engine::Profile::Has(CHOSEN_FLAG))
        image->sprite = _flagsImagesData->GetFlag(engine::Profile::ReadInt(CHOSEN_FLAG));
}

void FlagChooser::OpenPanel() { _popup.Open(*this, _flagsPanel.Get()); }

void FlagChooser::ClosePanel() { _popup.Close(*this, _flagsPanel.Get()); }

void FlagChooser::SwitchPanel() { _popup.Switch(*this, _flagsPanel.Get()); }

void FlagChooser::ChangeFlag(int flagNumber) {
    if (auto* image = _mainImage.Get(); image != nullptr && _flagsImagesData)
        image->sprite = _flagsImagesData->GetFlag(flagNumber);
    engine::Profile::WriteInt(CHOSEN_FLAG, flagNumber);
    ClosePanel();
}
