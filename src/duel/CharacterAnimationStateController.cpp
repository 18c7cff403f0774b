/*
 * Each Play or reset method fetches the model's animator through StateMachine() and writes
 * parameters to it. The reference is cached, but looked up again after a model swap. Apart from
 * DestroyAnimator, the methods that write parameters use the result directly, so a model with an
 * animator must be in place before they are called.
 */
#include "duel/CharacterAnimationStateController.h"

#include "platform/core/DebugLog.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

// Destruction takes effect at the end of the frame, so an animator already marked for it still
// counts as missing here.
engine::Animator* CharacterAnimationStateController::StateMachine() {
    engine::Animator* stored = _animator.Get();
    if (stored == nullptr || stored->IsDestroying()) stored = LookUp();
    return stored;
}

engine::Animator* CharacterAnimationStateController::LookUp() {
    engine::Animator* found = Object().GetComponent<engine::Animator>();
    if (found == nullptr) found = Object().GetComponentInChildren<engine::Animator>();
    _animator = found;
    return found;
}

void CharacterAnimationStateController::DestroyAnimator() {
    if (engine::Animator* animator = StateMachine()) engine::Destroy(animator);
    _animator.Reset();
}

// Searches even when the stored animator is still alive, which StateMachine() would not do.
void CharacterAnimationStateController::ResetAnimator() { LookUp(); }

void CharacterAnimationStateController::PlayIdle() { StateMachine()->SetBool(IS_CASTING_SPELL, false); }

void CharacterAnimationStateController::PlayCastingSpell() {
    engine::Animator* animator = StateMachine();
    if (!animator->GetBool(IS_CASTING_SPELL)) animator->SetBool(IS_CASTING_SPELL, true);
}

// The casting flag is cleared too, because WizardRig shows the drawing pose again after the attack
// state while that flag is on.
void CharacterAnimationStateController::PlayAttack(int spellIndex) {
    engine::DebugLog::Log("I Attack you!");
    engine::Animator* animator = StateMachine();
    animator->SetTrigger(ATTACK);
    animator->SetNumber(MAGIC_ATTACKS, static_cast<float>(spellIndex));
    animator->SetBool(IS_CASTING_SPELL, false);
}

// The pending attack trigger is dropped before the jump to Idle, so it cannot pull the duellist
// out of it again.
void CharacterAnimationStateController::RefreshAnimation() {
    engine::Animator* animator = StateMachine();
    animator->SetBool(IS_CASTING_SPELL, false);
    animator->ResetTrigger(ATTACK);
    animator->Play(IDLE_STATE);
}

void CharacterAnimationStateController::ClearDuelTriggers(engine::Animator& animator) {
    animator.ResetTrigger(ATTACK);
    animator.ResetTrigger(WIN);
    animator.ResetTrigger(LOSE);
    animator.ResetTrigger(TAKE_DAMAGE);
}

void CharacterAnimationStateController::StartFight() {
    engine::Animator* animator = StateMachine();
    animator->SetBool(IS_MAIN_MENU, false);
    animator->SetBool(IS_CASTING_SPELL, false);
    ClearDuelTriggers(*animator);
}

// Differs from StartFight only in the menu flag, which makes WizardRig send a finished victory or
// defeat back to Idle.
void CharacterAnimationStateController::ResetAnimation() {
    engine::Animator* animator = StateMachine();
    animator->SetBool(IS_MAIN_MENU, true);
    animator->SetBool(IS_CASTING_SPELL, false);
    ClearDuelTriggers(*animator);
}

void CharacterAnimationStateController::PlayTakeDamage() { StateMachine()->SetTrigger(TAKE_DAMAGE); }

void CharacterAnimationStateController::PlayWinDance() { StateMachine()->SetTrigger(WIN); }

void CharacterAnimationStateController::PlayLose() { StateMachine()->SetTrigger(LOSE); }
