/*
 * Turns a drawing quality into a timed cast, and a landed hit into lost hit points, for both sides
 * of a duel. AttackOpponent starts two separate tween sequences, one for the cast effect and one
 * for the projectile; the second ends in DealDamage, which calls the target's TakeDamage.
 * SetCharacterHp then raises EndGame at zero, and the subclasses' subscriptions lead back to
 * OnEndGame, which reads the hit points just stored. A cast needs the catalogues from
 * SetUpController and the _characterStats that a subclass fills in. Delayed steps hold Refs and
 * test them again, because their objects can vanish during the wait.
 */
#include "duel/newCharController.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "duel/CharacterAnimationStateController.h"
#include "duel/CharacterStatus.h"
#include "flow/GameController.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TypedText.h"
#include "progression/CharacterStats.h"
#include "progression/GameMath.h"

namespace {

constexpr const char* HAND_BONE = "index_01_r";
constexpr const char* WAND_GLOW_SOCKET = "WandGlowSocket";
// A drawing better than this is always critical.
constexpr float SURE_CRITICAL_RATE = 0.97f;
// Projectiles aim at this height above y = 0, not above the target's own position, so a target at
// (3, 5, 8) is aimed at as (3, 1, 8).
constexpr float TARGET_HEIGHT = 1.f;
const glm::vec3 PROJECTILE_OFFSET{0.f, 1.f, 1.f};
const glm::vec4 OPAQUE_WHITE{1.f, 1.f, 1.f, 1.f};
const glm::vec4 OPAQUE_RED{1.f, 0.f, 0.f, 1.f};
const glm::vec4 CRITICAL_YELLOW{1.f, 1.f, 0.f, 1.f};
const glm::vec3 DAMAGE_NUMBER_RISE{0.f, 4.f, 0.f};

// A copy of an effect template; none for an unset template (content without its empty effect).
engine::SceneObject* PlaceEffect(const engine::Template& effect, engine::Scene& scene, engine::SceneObject* parent) {
    return effect ? &engine::Spawn(effect, scene, parent) : nullptr;
}

}  // namespace

newCharController::newCharController() = default;
newCharController::~newCharController() = default;

::CharacterStatus* newCharController::CharacterStatus() { return _characterStatus.Get(); }

engine::TextLabel* newCharController::EncourageMessage() { return _encourageMessage.Get(); }

int newCharController::CharacterMaxHp() const { return _characterStats ? _characterStats->Hp() : 0; }

// A failed lookup is tried again on the next call. StartGameSetUp, AttackOpponent, TakeDamage and
// OnEndGame use the result unchecked, so the component must exist by then.
CharacterAnimationStateController* newCharController::AnimationController() {
    if (!_animationController) _animationController = Object().GetComponent<CharacterAnimationStateController>();
    return _animationController.Get();
}

void newCharController::SetUpController() {
    _spellPatternsData = SpellPatternsData::Load();
    _constructionElementsData = ConstructionElementsData::Load();

    _textPrefab = _constructionElementsData->GetTextPrefab(Object().Tag());

    // Without the hand bone the socket stays empty, and the wand and the glow lookup below are
    // skipped while the rest of the set-up goes on.
    if (engine::SceneObject* hand = Object().FindInHierarchy(HAND_BONE, true))
        _wandSocket = &engine::Spawn(_constructionElementsData->WandSocket(), hand);
    if (_wandSocket) engine::Spawn(_constructionElementsData->GetRandomWand(), _wandSocket.Get());

    if (CharacterAnimationStateController* driver = AnimationController())
        if (engine::Animator* machine = driver->StateMachine())
            machine->SetController(_constructionElementsData->HumanoidAnimator());

    if (_wandSocket) _wandGlowSocket = _wandSocket->FindChild(WAND_GLOW_SOCKET);
}

void newCharController::StartGameSetUp() {
    _characterHP = CharacterMaxHp();
    if (engine::TextLabel* label = EncourageMessage()) label->text.clear();
    AnimationController()->StartFight();
}

void newCharController::GetSpellToDraw() { _currentSpell = _spellPatternsData->GetRandomSpell(); }

void newCharController::AttackOpponent(float successRate) {
    // Both sequences take this copy, so picking the next spell while they wait does not change the
    // cast.
    SpellPattern spell = _currentSpell;
    AnimationController()->PlayAttack(spell.SpellIndex());

    engine::SceneObject* opponent = Object().GetScene()->FindWithTag(_opponentTag);
    if (opponent == nullptr) return;
    const glm::vec3 ground = opponent->Position();
    const glm::vec3 target{ground.x, TARGET_HEIGHT, ground.z};

    PlaySpellCastEffect(spell, target);
    AttackWithProjectile(spell, opponent, successRate);
}

// The target point is fixed when the cast begins, but the caster's position is read after the
// delay, so the effect appears where the caster stands then.
void newCharController::PlaySpellCastEffect(SpellPattern spell, glm::vec3 targetPos) {
    engine::Sequence::Create()
        .ThenWait(spell.DelayBeforeStartSpell())
        .ThenCall([this, spell, targetPos]() mutable {
            engine::SceneObject* placedEffect = PlaceEffect(spell.SpellCastParticle(), *Object().GetScene(), nullptr);
            if (placedEffect == nullptr) return;
            engine::SceneObject& effect = *placedEffect;
            const glm::vec3 caster = Object().Position();
            const glm::vec3 placed{caster.x, effect.Position().y, caster.z};
            effect.SetPosition(placed);
            // Faces the target but stays upright: only the turn about the vertical axis.
            const glm::vec2 flat{targetPos.x - placed.x, targetPos.z - placed.z};
            // With x passed first, 0 degrees looks along +z: an offset of (0, 5) gives 0, (5, 0)
            // gives 90 and (-5, 0) gives -90. A target straight above or below has no direction,
            // so the turn is 0.
            const float yaw = (flat.x == 0.f && flat.y == 0.f) ? 0.f : glm::degrees(std::atan2(flat.x, flat.y));
            effect.SetEulerAngles({0.f, yaw, 0.f});
            engine::Destroy(&effect, spell.GetSpellCastDuration());
        })
        .BoundTo(*this);
}

// The shot exists from the cast on and waits at the caster through the launch delay. With a delay
// of 0.5, a flight of 1 and an explosion of 2 seconds, the hit comes at 1.5 and the projectile is
// removed at 3.
void newCharController::AttackWithProjectile(SpellPattern spell, engine::SceneObject* target, float successRate) {
    const glm::vec3 ground = target->Position();
    const glm::vec3 targetPos{ground.x, TARGET_HEIGHT, ground.z};

    engine::SceneObject& projectile =
        engine::Spawn(_constructionElementsData->MagicProjectilePrefab(), *Object().GetScene());
    projectile.SetPosition(Object().Position() + PROJECTILE_OFFSET);
    projectile.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    projectile.SetName("AimedAt" + _opponentTag);

    bool isCritical = false;
    // Settled at the cast, so an upgrade or a new random draw during the flight cannot alter this
    // hit.
    const int damage = CountDamage(spell, successRate, isCritical);

    engine::Ref<engine::SceneObject> shot(projectile);
    engine::Ref<engine::SceneObject> aimedAt(target);
    engine::Sequence::Create()
        .ThenWait(spell.DelayBeforeProjectileLaunch())
        .ThenCall([shot, spell]() mutable {
            if (shot) PlaceEffect(spell.TrailMagicParticle(), *shot->GetScene(), shot.Get());
        })
        .Then(engine::ObjectTweens::Move(projectile, targetPos, spell.ProjectileFloatingTime(), false))
        .ThenCall([shot, spell]() mutable {
            if (shot) PlaceEffect(spell.HitExplosionParticle(), *shot->GetScene(), shot.Get());
        })
        .ThenCall([this, shot, aimedAt, damage, isCritical] {
            // A projectile removed before it arrived (a spell whose explosion is shorter than its
            // launch delay) hits nothing.
            if (shot && aimedAt) DealDamage(aimedAt.Get(), damage, isCritical);
        })
        .BoundTo(*this);

    // Counted from the launch call, not from the hit.
    engine::Destroy(&projectile, spell.GetExplosionDuration() + spell.ProjectileFloatingTime());
}

// A drawing of 0.6 is critical when the random value falls below 0.6. With spell damage 1.5,
// character damage 11 and a critical multiplier of 2, a plain hit is 16.5, rounded to 16, and a
// critical one is 33.
int newCharController::CountDamage(const SpellPattern& spell, float successRate, bool& isCritical) {
    isCritical = false;
    if (successRate > SURE_CRITICAL_RATE)
        isCritical = true;
    else if (engine::Random::Value() < successRate)
        isCritical = true;

    const float multiplier = isCritical ? _characterStats->Critical() : 1.f;
    const float damage = multiplier * (spell.SpellDamage() * static_cast<float>(_characterStats->Damage()));
    return RoundToEven(damage);
}

void newCharController::DealDamage(engine::SceneObject* target, int damageAmount, bool isCritical) {
    if (target == nullptr) return;
    if (IDamagable* damagable = target->GetComponent<IDamagable>()) damagable->TakeDamage(damageAmount, isCritical);
}

void newCharController::TakeDamage(int damageAmount, bool isCritical) {
    AnimationController()->PlayTakeDamage();

    // May end the duel (and complete every tween) before the panel and the number below start.
    SetCharacterHp(SaturatingSubtract(_characterHP, damageAmount));

    // The panel is given the full hit, not the amount actually lost: 45 on a duellist with 30
    // points sends 45.
    if (::CharacterStatus* status = CharacterStatus()) status->DecreaseHP(static_cast<float>(damageAmount));

    if (!_textPrefab) return;
    engine::SceneObject& number = engine::Spawn(_textPrefab, &Object());
    // The number is a child of the duellist and would otherwise take over its turn.
    number.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (engine::TextLabel* label = number.GetComponentInChildren<engine::TextLabel>()) {
        label->text = "- " + std::to_string(damageAmount);
        if (isCritical) {
            label->color = CRITICAL_YELLOW;
            label->text += "!";
        }
    }
    engine::ObjectTweens::ShakeScale(number, 0.6f, 1.f, 10.f, 90.f, true);
    engine::Ref<engine::SceneObject> shown(number);
    engine::ObjectTweens::LocalMove(number, DAMAGE_NUMBER_RISE, 1.2f).WhenDone([shown] {
        if (shown) engine::Destroy(shown.Get());
    });
}

void newCharController::SetCharacterHp(int value) {
    const int maximum = CharacterMaxHp();
    // Stored before the event is raised, since OnEndGame decides between winning and losing by
    // this field.
    _characterHP = value < 0 ? 0 : (value > maximum ? maximum : value);
    if (value <= 0)
        if (GameController* controller = GameController::Instance()) controller->EndGame.Raise();
}

// The limits are exclusive: exactly 0.95 is "Awesome!" and exactly 0.2 is "Ough...".
const char* newCharController::EncourageText(float successRate) {
    if (successRate > 0.95f) return "Perfect";
    if (successRate > 0.8f) return "Awesome!";
    if (successRate > 0.5f) return "Nice!";
    if (successRate > 0.2f) return "Can do better!";
    return "Ough...";
}

void newCharController::ShowEncourageMessage(float successRate) {
    ShowMessage(EncourageText(successRate), OPAQUE_WHITE);
}

void newCharController::ShowMissCastMessage() { ShowMessage("Draw again!", OPAQUE_RED); }

void newCharController::ShowMessage(const std::string& message, const glm::vec4& colour) {
    engine::TextLabel* label = EncourageMessage();
    if (label == nullptr) return;
    // The typing tween reads the label's current text as its start, so the old message has to go
    // first.
    label->text.clear();
    label->color = colour;

    engine::Ref<engine::TextLabel> shown(label);
    auto alpha = [shown] { return shown ? shown->color.a : 0.f; };
    auto setAlpha = [shown](const float& a) {
        if (shown) shown->color.a = a;
    };
    engine::SceneObject& labelObject = label->Object();

    // 1.4 s: fade in, typed and grown together; shrink back; hold; fade out.
    engine::Sequence::Create()
        .Then(engine::TweenManager::To<float>(*label, alpha, setAlpha, 1.f, 0.3f))
        .With(engine::TypedText::To(
            *label, [shown] { return shown ? shown->text : std::string(); },
            [shown](const std::string& text) {
                if (shown) shown->text = text;
            },
            message, 0.3f, true))
        .With(engine::ObjectTweens::Scale(labelObject, 1.2f, 0.3f))
        .Then(engine::ObjectTweens::Scale(labelObject, 1.f, 0.3f))
        .ThenWait(0.3f)
        .Then(engine::TweenManager::To<float>(*label, alpha, setAlpha, 0.f, 0.5f))
        .BoundTo(*this);
}

void newCharController::OnEndGame() {
    // Global: also lands projectiles in flight without their hit and skips pending spell fetches.
    engine::TweenManager::CompleteAll();

    const char* message;
    // EndGame reaches both duellists, and each judges by its own hit points; the one still above
    // zero wins.
    if (_characterHP < 1) {
        AnimationController()->PlayLose();
        message = "You Lose!";
    } else {
        AnimationController()->PlayWinDance();
        message = "You Win!";
    }
    if (engine::TextLabel* label = EncourageMessage()) {
        // A message that ran to its end left the alpha at 0, so the opaque colour must be set
        // again for this text to be seen.
        label->color = OPAQUE_WHITE;
        label->text = message;
    }
}
