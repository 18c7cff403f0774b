#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "duel/IDamagable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/presentation/Sprite.h"

class CharacterStatus;

// The tutorial's practice target. It cannot fight back: every hit costs it exactly 10 hit
// points whatever the damage, makes it wobble and buzz, and its status panel follows its head
// on screen. When its hit points are gone it ends the tutorial duel (EndGame of the tutorial
// controller). Tagged "Enemy", the tutorial duellist's opponent tag.
class ScarecrowController : public engine::Component, public IDamagable {
public:
    static constexpr int DAMAGE_PER_HIT = 10;
    // Head movement in world units x this = the panel's movement in its own space.
    static constexpr float STATUS_FOLLOW_SCALE = 100.f;

    // Set in the scene
    engine::Ref<::CharacterStatus> _characterStatus;
    int _hp = 30;
    std::string _name = "Scarecrow";
    engine::Sprite _flag;
    engine::Ref<engine::SceneObject> _head;

    int Hp() const { return _hp; }
    virtual ::CharacterStatus* CharacterStatus() const;

    // Both arguments are ignored: a hit is a hit.
    void TakeDamage(int damageAmount, bool isCritical) override;

    std::string_view TypeName() const override { return "ScarecrowController"; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // Clamps into 0 .. the current value; a value of 0 or less raises the tutorial's EndGame.
    void SetHp(int value);

    glm::vec3 _headLastFramePos{0.f};
};
