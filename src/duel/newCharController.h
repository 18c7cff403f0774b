#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "duel/IDamagable.h"
#include "menus/ConstructionElementsData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/presentation/TextLabel.h"
#include "spells/SpellPattern.h"
#include "spells/SpellPatternsData.h"

class CharacterAnimationStateController;
class CharacterStats;
class CharacterStatus;

// The common base of every duellist (the player's wizard, the computer opponent, the
// tutorial's wizard). It owns what both sides of a duel share: the spell and building-piece
// catalogues, the wand fitted into the model's hand, the current spell, the hit points, the
// whole timeline of a cast (attack animation, cast effect, projectile flight, hit), the damage
// and critical-hit rule, the floating damage numbers, the short messages on the duellist's
// label and the win or lose reaction. Subclasses decide when a cast happens and where their
// panel and label come from.
//
// Calling order over a duellist's life: SetUpController once; then per duel StartGameSetUp,
// GetSpellToDraw, any number of AttackOpponent, TakeDamage whenever a hit lands, and OnEndGame
// once when either side falls.
class newCharController : public engine::Component, public IDamagable {
public:
    // Set in the scene (optional: looked up on the duellist's own object when empty)
    engine::Ref<CharacterAnimationStateController> _animationController;
    // Set in the scene (the opponent finds its own by tag)
    engine::Ref<::CharacterStatus> _characterStatus;
    engine::Ref<engine::TextLabel> _encourageMessage;

    newCharController();
    ~newCharController() override;

    virtual ::CharacterStatus* CharacterStatus();
    virtual engine::TextLabel* EncourageMessage();
    ::CharacterStats* CharacterStats() const { return _characterStats.get(); }
    int CurrentHP() const { return _characterHP; }
    // The maximum: the stats' hit points.
    int CharacterMaxHp() const;
    CharacterAnimationStateController* AnimationController();
    const SpellPattern& CurrentSpell() const { return _currentSpell; }
    const std::string& OpponentTag() const { return _opponentTag; }

    // One-time set-up: catalogues, damage-number template, wand in the hand bone
    // "index_01_r", the humanoid controller asset, the glow socket. A subclass that sets its
    // own tag does so before calling it.
    virtual void SetUpController();
    virtual void StartGameSetUp();
    virtual void GetSpellToDraw();

    // Casts the current spell (a copy taken now) at the active object tagged _opponentTag;
    // successRate is the drawing quality, 0..1.
    void AttackOpponent(float successRate);
    void PlaySpellCastEffect(SpellPattern spell, glm::vec3 targetPos);
    void AttackWithProjectile(SpellPattern spell, engine::SceneObject* target, float successRate);
    // Draws the critical chance (only when successRate <= 0.97) and rounds, halves to even.
    int CountDamage(const SpellPattern& spell, float successRate, bool& isCritical);
    virtual void DealDamage(engine::SceneObject* target, int damageAmount, bool isCritical);

    void TakeDamage(int damageAmount, bool isCritical) override;

    virtual void ShowEncourageMessage(float successRate);
    void ShowMissCastMessage();
    virtual void OnEndGame();

    // The praise for a drawing quality ("Perfect" ... "Ough...").
    static const char* EncourageText(float successRate);

protected:
    int CharacterHp() const { return _characterHP; }
    // Clamps to 0..maximum; a value of 0 or less raises the match cycle's EndGame.
    void SetCharacterHp(int value);
    void ShowMessage(const std::string& message, const glm::vec4& colour);

    std::shared_ptr<const SpellPatternsData> _spellPatternsData;
    std::shared_ptr<const ConstructionElementsData> _constructionElementsData;
    engine::Ref<engine::SceneObject> _wandSocket;
    engine::Ref<engine::SceneObject> _wandGlowSocket;
    std::string _opponentTag = "Player";
    std::shared_ptr<::CharacterStats> _characterStats;
    int _characterHP = 100;
    SpellPattern _currentSpell;
    engine::Template _textPrefab;
};
