#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/Sprite.h"
#include "platform/presentation/TextLabel.h"

// One duellist's panel: the hit-point bar with its "current/maximum" text, the name and the
// flag. The bar has two layers: the front fill drops at once and the back fill follows 0.2 s
// later, so every hit leaves a visible trail. The player and the opponent each wear one, the
// tutorial's practice target too, and the opponent search shows short-lived copies as its
// candidate cards.
class CharacterStatus : public engine::Component {
    ENGINE_CLONEABLE(CharacterStatus)
public:
    static constexpr const char* PLAYER_NAME = "PlayerName";

    // Set in the scene
    engine::Ref<engine::Image> _fillImage;      // front fill, 0..1
    engine::Ref<engine::Image> _fillBackImage;  // back fill, trails the front one
    engine::Ref<engine::TextLabel> _hpField;    // "{current}/{maximum}"
    engine::Ref<engine::TextLabel> _nameField;
    engine::Ref<engine::Image> _flagImage;

    const std::string& Name() const { return _name; }
    void SetName(const std::string& name);

    // The player's panel: the chosen flag and, when saved, the player's name.
    void SetUpStatus(float maxHp);
    void SetUpStatus(float maxHp, const std::string& name, const engine::Sprite& flag);
    // The maximum hit points (not the current ones), the name and the flag now shown.
    void GetStatusValues(float& hp, std::string& name, engine::Sprite& flag) const;
    void DecreaseHP(float amount);
    void HideStatus();
    void ShowStatus();

protected:
    float CurrentHP() const { return _currentHP; }
    // Clamps to 0..maximum, refreshes the text and the front fill, and starts the back
    // fill's trailing tween.
    void SetCurrentHP(float value);
    float MaxHP() const { return _maxHP; }
    void SetMaxHP(float value) { _maxHP = value; }

private:
    float _currentHP = 100.f;
    float _maxHP = 100.f;
    std::string _name = "Player";
};
