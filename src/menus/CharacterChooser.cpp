#include "menus/CharacterChooser.h"

#include "duel/newPlayerController.h"
#include "menus/CharacterModelsData.h"
#include "platform/tween/Easing.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/presentation/Haptics.h"
#include "platform/store/Profile.h"

struct CharacterChooser::Animations {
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

CharacterChooser::CharacterChooser() : _animations(std::make_unique<Animations>()) {}
CharacterChooser::~CharacterChooser() = default;

void CharacterChooser::Awake() { _mainImage = Object().GetComponent<engine::Image>(); }

void CharacterChooser::Start() { StartSetUp(); }

void CharacterChooser::StartSetUp() {
    auto* image = _mainImage.Get();
    if (image == nullptr || !_characterModelsData) return;
    if (engine::Profile::HasKey(CHOSEN_CHARACTER))
        image->sprite = _characterModelsData->GetCharacter(engine::Profile::GetInt(CHOSEN_CHARACTER)).CharacterIcon;
    else
        image->sprite = _characterModelsData->GetStartCharacter().CharacterIcon;
}

void CharacterChooser::OpenPanel() {
    if (auto* panel = _iconPanel.Get()) {
        panel->SetActive(true);
        _animations->panel = ScalePanel(*this, *panel, _animations->panel, 1.f, engine::Ease::OutBack, PANEL_DURATION);
    }
    _isPanelOpen = true;
    engine::Haptics::Play(engine::HapticKind::Selection);
}

void CharacterChooser::ClosePanel() {
    if (auto* panel = _iconPanel.Get()) {
        engine::Ref<engine::GameObject> ref(panel);
        _animations->panel = ScalePanel(*this, *panel, _animations->panel, 0.f, engine::Ease::InBack, PANEL_DURATION);
        _animations->panel.OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    }
    _isPanelOpen = false;
    engine::Haptics::Play(engine::HapticKind::Selection);
}

void CharacterChooser::SwitchPanel() {
    if (_isPanelOpen)
        ClosePanel();
    else
        OpenPanel();
}

void CharacterChooser::ChangeCharacterModel(int charNumber) {
    if (auto* image = _mainImage.Get(); image != nullptr && _characterModelsData)
        image->sprite = _characterModelsData->GetCharacter(charNumber).CharacterIcon;
    if (auto* player = _playerController.Get()) player->SetModel(charNumber);
    engine::Profile::SetInt(CHOSEN_CHARACTER, charNumber);
    ClosePanel();
}
