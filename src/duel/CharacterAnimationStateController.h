#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/presentation/Animator.h"

// Turns a duellist's game moments (drawing, attacking, being hit, winning, losing, the menu
// pose) into the named parameters of its model's state machine. It never decides transitions:
// the parameter names below and the state "Idle" are the contract with the humanoid
// controller asset that every duellist shares.
class CharacterAnimationStateController : public engine::Component {
    ENGINE_CLONEABLE(CharacterAnimationStateController)
public:
    static constexpr const char* IS_CASTING_SPELL = "isCastingSpell";
    static constexpr const char* ATTACK = "Attack";
    static constexpr const char* MAGIC_ATTACKS = "MagicAttacks";
    static constexpr const char* TAKE_DAMAGE = "TakeDamage";
    static constexpr const char* WIN = "Win";
    static constexpr const char* LOSE = "Lose";
    static constexpr const char* IS_MAIN_MENU = "IsMainMenu";
    static constexpr const char* IDLE_STATE = "Idle";

    // The model's state machine: on this object, else the first among its active descendants.
    // Looked up again whenever the stored one is missing or destroyed.
    engine::Animator* StateMachine();

    // Removes the state machine at the end of the frame (before a model swap).
    void DestroyAnimator();
    void ResetAnimator();
    void PlayIdle();
    // Writes "isCastingSpell" only when it is not already on, so it can be called every frame.
    void PlayCastingSpell();
    void PlayAttack(int spellIndex);
    void RefreshAnimation();
    void StartFight();
    void ResetAnimation();
    void PlayTakeDamage();
    void PlayWinDance();
    void PlayLose();

private:
    engine::Animator* LookUp();
    void ClearDuelTriggers(engine::Animator& animator);

    engine::Ref<engine::Animator> _animator;
};
