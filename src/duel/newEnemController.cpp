/*
 * Plays the opponent's side of a duel by answering the EnemyInputSystem's events with the base
 * class's cast steps. The first enabling runs the set-up and subscribes to the match cycle;
 * StartGameSetUp then subscribes to the input and picks a spell, which is handed to the input to
 * be drawn. A cast attacks, waits and picks the next spell, while a miss picks one at once, so the
 * loop runs until OnEndGame stops the input. The panel, label and input live in the scene and are
 * found by tag on first use, since this object is created fresh for a duel.
 */
#include "duel/newEnemController.h"

#include <string>

#include "duel/CharacterAnimationStateController.h"
#include "duel/CharacterStatus.h"
#include "flow/GameController.h"
#include "menus/OpponentFinder.h"
#include "platform/core/Scene.h"
#include "platform/presentation/Haptics.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "progression/CharacterStats.h"
#include "spells/EnemyInputSystem.h"

namespace {

constexpr const char* ENEMY_TAG = "Enemy";
constexpr const char* ENEMY_INPUT_TAG = "EnemyInput";
constexpr const char* ENEMY_STATUS_TAG = "EnemyStatus";
constexpr const char* ENEMY_ENCOURAGE_TAG = "EnemyEncourage";
constexpr const char* HEAD = "head";
// Status panel units per world unit of head movement.
constexpr float PANEL_UNITS_PER_WORLD_UNIT = 100.f;
constexpr float NEXT_SPELL_DELAY = 1.2f;

template <class T>
T* FindTagged(engine::Scene* scene, const char* tag) {
    // A null scene, a missing object or one without the component gives null, so the getters below
    // try again on the next call.
    engine::SceneObject* object = scene ? scene->FindWithTag(tag) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

::CharacterStatus* newEnemController::CharacterStatus() {
    if (::CharacterStatus* found = _characterStatus.Get()) return found;  // read every frame
    _characterStatus = FindTagged<::CharacterStatus>(Object().GetScene(), ENEMY_STATUS_TAG);
    return _characterStatus.Get();
}

engine::TextLabel* newEnemController::EncourageMessage() {
    if (!_encourageMessage) _encourageMessage = FindTagged<engine::TextLabel>(Object().GetScene(), ENEMY_ENCOURAGE_TAG);
    return _encourageMessage.Get();
}

::EnemyInputSystem* newEnemController::EnemyInputSystem() {
    if (!_inputSystem) _inputSystem = FindTagged<::EnemyInputSystem>(Object().GetScene(), ENEMY_INPUT_TAG);
    return _inputSystem.Get();
}

void newEnemController::OnEnabled() {
    // Enabling the component again must not subscribe twice, or one EndGame would run OnEndGame
    // twice.
    if (_isSetUp) return;
    _isSetUp = true;
    SetUpController();

    GameController* controller = GameController::Instance();
    if (controller == nullptr) return;
    _gameSubscriptions.Add(controller->EndGame.Subscribe([this] { OnEndGame(); }));
    _gameSubscriptions.Add(controller->StartGame.Subscribe([this] { StartGameSetUp(); }));
    _gameSubscriptions.Add(controller->PrepareGame.Subscribe([this] { DestroyMyself(); }));
    _gameSubscriptions.Add(controller->ReturnToMainMenu.Subscribe([this] { DestroyMyself(); }));
}

void newEnemController::SetUpController() {
    // Before the base set-up, which picks the damage-number template by this tag.
    Object().SetTag(ENEMY_TAG);
    newCharController::SetUpController();

    _head = Object().FindInHierarchy(HEAD, true);
    if (_head) _headLastFramePos = _head->Position();

    if (GameController* controller = GameController::Instance()) {
        const ::CharacterStats& stats = controller->EnemyStats();
        // A private copy, so nothing done to this opponent's stats reaches the controller's.
        _characterStats =
            std::make_shared<::CharacterStats>(stats.Hp(), stats.Damage(), stats.Reward(), stats.UpgradesCount());
    } else {
        _characterStats = std::make_shared<::CharacterStats>();
    }
}

void newEnemController::StartGameSetUp() {
    newCharController::StartGameSetUp();
    SetUpUI();

    // Cleared first so that a second start does not leave two handlers per event, which would cast
    // twice for one drawing.
    _inputSubscriptions.Clear();
    if (::EnemyInputSystem* input = EnemyInputSystem()) {
        _inputSubscriptions.Add(input->OnDrawingStart.Subscribe([this] { OnDrawingStart(); }));
        _inputSubscriptions.Add(input->OnDrawingComplete.Subscribe([this] { ResetWandGlow(); }));
        _inputSubscriptions.Add(input->OnCastSpell.Subscribe([this](float rate) { CastMagic(rate); }));
        _inputSubscriptions.Add(input->OnMissSpell.Subscribe([this] { OnMissSpell(); }));
    }

    // Last, because the new spell goes to the input and the handlers should be in place before it
    // acts on it.
    GetSpellToDraw();
}

void newEnemController::SetUpUI() {
    ::CharacterStatus* panel = CharacterStatus();
    if (panel == nullptr) return;

    // Only the chosen card's values are read: the card itself may be gone by now.
    GameController* controller = GameController::Instance();
    OpponentFinder* finder = controller ? controller->OpponentFinder() : nullptr;
    if (::CharacterStatus* chosen = finder ? finder->ChosenStatus() : nullptr) {
        float hp = 0.f;
        std::string name;
        engine::Sprite flag;
        chosen->GetStatusValues(hp, name, flag);
        panel->SetUpStatus(hp, name, flag);
    }
    // OnFrame only adds offsets to the panel's place, so the start has to be set here.
    panel->Object().SetLocalPosition(_statusBasePos);
    _canMove = true;
}

void newEnemController::GetSpellToDraw() {
    newCharController::GetSpellToDraw();
    if (::EnemyInputSystem* input = EnemyInputSystem()) input->VisualizeSpellShapeOnUI(_currentSpell);
}

void newEnemController::OnDrawingStart() {
    AnimationController()->PlayCastingSpell();
    UpdateWandGlow();
}

void newEnemController::UpdateWandGlow() {
    if (!_wandGlowSocket || _wandGlowSocket->ChildCount() == 0) return;
    engine::SceneObject& glow = *_wandGlowSocket->Child(0);
    ::EnemyInputSystem* input = EnemyInputSystem();
    // A pattern of n points has n - 1 segments: 5 points at a base duration of 0.4 make 1.6
    // seconds of growth. Without an input the duration is 0.
    const float segments = static_cast<float>(_currentSpell.PatternPoints().size()) - 1.f;
    const float duration = (input ? input->BaseDrawingDuration() : 0.f) * segments;
    engine::ObjectTweens::Scale(glow, _maxGlowSize, duration).BoundTo(*this);
}

void newEnemController::ResetWandGlow() {
    if (!_wandGlowSocket || _wandGlowSocket->ChildCount() == 0) return;
    engine::SceneObject& glow = *_wandGlowSocket->Child(0);
    // A growth still under way would otherwise write over the reset.
    engine::TweenManager::Kill(glow);
    glow.SetLocalScale(_startGlowSize);
}

void newEnemController::CastMagic(float successRate) {
    // The attack copies _currentSpell before the sequence can replace it.
    AttackOpponent(successRate);
    engine::Sequence::Create()
        .ThenCall([this] {
            if (::EnemyInputSystem* input = EnemyInputSystem()) input->ClearPattern();
        })
        .ThenCall([this, successRate] { ShowEncourageMessage(successRate); })
        .ThenWait(NEXT_SPELL_DELAY)
        .ThenCall([this] { GetSpellToDraw(); })
        .BoundTo(*this);
}

// No attack and no pause: the next spell follows in the same call.
void newEnemController::OnMissSpell() {
    AnimationController()->RefreshAnimation();
    GetSpellToDraw();
}

void newEnemController::TakeDamage(int damageAmount, bool isCritical) {
    newCharController::TakeDamage(damageAmount, isCritical);
    engine::Haptics::Play(isCritical ? engine::HapticKind::HeavyImpact : engine::HapticKind::MediumImpact);
}

void newEnemController::ShowEncourageMessage(float /*successRate*/) {
    if (engine::TextLabel* label = EncourageMessage()) label->text.clear();
}

void newEnemController::OnEndGame() {
    if (::EnemyInputSystem* input = EnemyInputSystem()) {
        input->TurnOffEnemyFinger();
        input->ClearPattern();
        input->StopDrawing();
    }
    // Kills a growth still running before the base's CompleteAll could finish it at full size.
    ResetWandGlow();
    newCharController::OnEndGame();
    // The opponent's own "You Win!" or "You Lose!" is never shown.
    if (engine::TextLabel* label = EncourageMessage()) label->text.clear();
}

// Until SetUpUI sets _canMove, _headLastFramePos keeps its set-up value, so the first step covers
// the head's movement since then.
void newEnemController::OnFrame() {
    if (!_canMove || !_head) return;
    ::CharacterStatus* panel = CharacterStatus();
    const glm::vec3 head = _head->Position();
    const glm::vec3 moved = head - _headLastFramePos;
    if (panel != nullptr) {
        engine::SceneObject& panelObject = panel->Object();
        // A head moving by 0.02 in x and 0.01 in y shifts the panel by 2 and 1 units; depth is
        // ignored.
        panelObject.SetLocalPosition(panelObject.LocalPosition() + glm::vec3(PANEL_UNITS_PER_WORLD_UNIT * moved.x,
                                                                             PANEL_UNITS_PER_WORLD_UNIT * moved.y,
                                                                             0.f));
    }
    // Updated without a panel too, so one found later does not jump by the movement it missed.
    _headLastFramePos = head;
}

void newEnemController::DestroyMyself() { engine::Destroy(&Object()); }

void newEnemController::OnDestroyed() {
    // The handlers capture this, so none may outlive the component.
    _gameSubscriptions.Clear();
    _inputSubscriptions.Clear();
}
