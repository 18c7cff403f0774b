#include "menus/FlagChooser.h"

#include "menus/FlagsImagesData.h"
#include "platform/presentation/Haptics.h"
#include "platform/store/Profile.h"
#include "platform/tween/Easing.h"
#include "platform/tween/ObjectTweens.h"

struct FlagChooser::Animations {
    engine::Tween panel;
};

namespace {

// The panel's grow or shrink from its current scale; the previous one stops where it is.
engine::Tween ScalePanel(engine::Component& owner, engine::GameObject& panel, engine::Tween& previous, float scale,
                         engine::Ease ease, float duration) {
    previous.Kill();
    engine::Tween tween = engine::ObjectTweens::Scale(panel, scale, duration);
    tween.SetEase(ease).SetLink(owner);
    return tween;
}

}  // namespace

FlagChooser::FlagChooser() : _animations(std::make_unique<Animations>()) {}
FlagChooser::~FlagChooser() = default;

engine::Sprite FlagChooser::GetChosenFlag() {
    auto* image = _mainImage.Get();
    return image != nullptr ? image->sprite : engine::Sprite{};
}

void FlagChooser::Awake() { _mainImage = Object().GetComponent<engine::Image>(); }

void FlagChooser::Start() { StartSetUp(); }

void FlagChooser::StartSetUp() {
    auto* image = _mainImage.Get();
    if (image == nullptr || !_flagsImagesData) return;
    if (engine::Profile::HasKey(CHOSEN_FLAG)) image->sprite = _flagsImagesData->GetFlag(engine::Profile::GetInt(CHOSEN_FLAG));
}

void FlagChooser::OpenPanel() {
    if (auto* panel = _flagsPanel.Get()) {
        panel->SetActive(true);
        _animations->panel = ScalePanel(*this, *panel, _animations->panel, 1.f, engine::Ease::OutBack, PANEL_DURATION);
    }
    _isPanelOpen = true;
    engine::Haptics::Play(engine::HapticKind::Selection);
}

void FlagChooser::ClosePanel() {
    if (auto* panel = _flagsPanel.Get()) {
        engine::Ref<engine::GameObject> ref(panel);
        _animations->panel = ScalePanel(*this, *panel, _animations->panel, 0.f, engine::Ease::InBack, PANEL_DURATION);
        _animations->panel.OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    }
    _isPanelOpen = false;
    engine::Haptics::Play(engine::HapticKind::Selection);
}

void FlagChooser::SwitchPanel() {
    if (_isPanelOpen)
        ClosePanel();
    else
        OpenPanel();
}

void FlagChooser::ChangeFlag(int flagNumber) {
    if (auto* image = _mainImage.Get(); image != nullptr && _flagsImagesData)
        image->sprite = _flagsImagesData->GetFlag(flagNumber);
    engine::Profile::SetInt(CHOSEN_FLAG, flagNumber);
    ClosePanel();
}
