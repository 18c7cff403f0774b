/*
 * Every change of hit points goes through SetCurrentHP, which updates the text and both bar layers
 * together. The image and label references are optional: a missing one is skipped.
 */
#include "duel/CharacterStatus.h"

#include <algorithm>

#include "menus/FlagChooser.h"
#include "platform/core/DebugLog.h"
#include "platform/core/SceneObject.h"
#include "platform/presentation/TextInput.h"
#include "platform/store/Profile.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "progression/GameMath.h"

namespace {

constexpr float BACK_FILL_DELAY = 0.2f;
constexpr float BACK_FILL_DURATION = 0.5f;

}  // namespace

void CharacterStatus::SetName(const std::string& name) {
    _name = engine::TextInput::OneLine(name);  // an edited profile may hold any bytes
    if (_nameField) _nameField->text = _name;
}

// The maximum is set first because SetCurrentHP clamps to it: going from 100 to 150 the other way
// round would leave the panel at 100.
void CharacterStatus::SetUpStatus(float maxHp) {
    SetMaxHP(maxHp);
    SetCurrentHP(maxHp);
    if (_flagImage) _flagImage->sprite = FlagChooser::GetChosenFlag();
    if (engine::Profile::Has(PLAYER_NAME)) SetName(engine::Profile::ReadString(PLAYER_NAME));
    engine::DebugLog::Log("Status is set!");
}

void CharacterStatus::SetUpStatus(float maxHp, const std::string& name, const engine::Sprite& flag) {
    SetMaxHP(maxHp);
    SetCurrentHP(maxHp);
    SetName(name);
    if (_flagImage) _flagImage->sprite = flag;
}

// The three values match the parameters of the longer SetUpStatus, so another panel can be filled
// from them.
void CharacterStatus::GetStatusValues(float& hp, std::string& name, engine::Sprite& flag) const {
    hp = _maxHP;
    name = _name;
    flag = _flagImage ? _flagImage->sprite : engine::Sprite{};
}

void CharacterStatus::DecreaseHP(float amount) { SetCurrentHP(_currentHP - amount); }

void CharacterStatus::HideStatus() { Object().SetActive(false); }

void CharacterStatus::ShowStatus() { Object().SetActive(true); }

void CharacterStatus::SetCurrentHP(float value) {
    // The inner max keeps the upper bound at 0 or more, since std::clamp is undefined when its
    // bounds cross. With a maximum of 30, a hit of 12 leaves 18 and a fill of 0.6, while a hit of
    // 45 leaves 0.
    _currentHP = std::clamp(value, 0.f, std::max(_maxHP, 0.f));
    if (_hpField) _hpField->text = FormatGeneral(_currentHP) + "/" + FormatGeneral(_maxHP);

    const float fill = _currentHP / _maxHP;
    if (_fillImage) _fillImage->fillAmount = fill;

    if (!_fillBackImage) return;
    // The lambdas hold their own Ref and test it, as the image may vanish while the tween waits.
    engine::Ref<engine::Image> back = _fillBackImage;
    engine::Sequence::Create()
        .ThenWait(BACK_FILL_DELAY)
        .Then(engine::TweenManager::To<float>(
            *back, [back] { return back ? back->fillAmount : 0.f; },
            [back](const float& amount) {
                if (back) back->fillAmount = amount;
            },
            fill, BACK_FILL_DURATION))
        .BoundTo(*this);
}
