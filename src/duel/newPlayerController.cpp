/*
 * Drives the player's side of a duel from touch input, and restores the wizard's stats and model
 * from the saved profile. Finger updates animate casting and grow the wand's glow, while the
 * stroke detector decides whether a drawing becomes an attack or a request to draw again. A
 * success empties the shape, and after COOL_DOWN GetSpellToDraw shows the next one. The match
 * cycle's events turn the wizard between its menu, arena and end poses. OnCreated has to place the
 * model before the set-up, and SetModel later swaps it and refits wand and animator.
 */
#include "duel/newPlayerController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "duel/CharacterAnimationStateController.h"
#include "duel/CharacterStatus.h"
#include "flow/GameController.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Scene.h"
#include "platform/input/StrokeDetector.h"
#include "platform/input/StrokeShape.h"
#include "platform/input/TouchInput.h"
#include "platform/presentation/Haptics.h"
#include "platform/store/Profile.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"
#include "progression/CharacterStats.h"

namespace {

constexpr const char* HAND_BONE = "index_01_r";
constexpr const char* WAND_GLOW_SOCKET = "WandGlowSocket";
constexpr const char* GAME_CAMERA_TAG = "GameCamera";
const glm::vec3 MENU_ANGLES{0.f, 170.f, 0.f};
const glm::vec3 ARENA_ANGLES{0.f, 75.f, 0.f};
const glm::vec3 END_ANGLES{0.f, 155.f, 0.f};
constexpr float TURN_TO_ARENA_DURATION = 0.5f;
constexpr float SPAWN_EFFECT_LIFETIME = 2.f;

// Saved stats are restored exactly, except the few values with which the game cannot go on
// (only a hand edit makes them): without hit points or damage a duel never ends, and a
// negative or non-numeric reward multiplier would make a win cost coins.
int SavedAtLeastOne(const char* key, int base) {
    const int saved = engine::Profile::ReadInt(key);
    return saved >= 1 ? saved : base;
}

float SavedReward(float base) {
    const float saved = engine::Profile::ReadFloat(newPlayerController::PLAYER_REWARD);
    // Zero is accepted here, unlike for hit points and damage; infinity and NaN fail the first
    // test.
    return std::isfinite(saved) && saved >= 0.f ? saved : base;
}

}  // namespace

newPlayerController::newPlayerController() = default;
newPlayerController::~newPlayerController() = default;

int newPlayerController::UpgradesCount() const { return _characterStats ? _characterStats->UpgradesCount() : 0; }
int newPlayerController::HP() const { return _characterStats ? _characterStats->Hp() : 0; }
int newPlayerController::Damage() const { return _characterStats ? _characterStats->Damage() : 0; }
float newPlayerController::Critical() const { return _characterStats ? _characterStats->Critical() : 0.f; }
float newPlayerController::Reward() const { return _characterStats ? _characterStats->Reward() : 0.f; }

// The order matters: the set-up looks for the hand bone in the placed model and loads the spell
// catalogue, which Subscribe then reads for the rivals. The tag replaces the base's "Player",
// which would aim the wizard at its own side.
void newPlayerController::OnCreated() {
    _opponentTag = "Enemy";
    PlaceStartModel();
    SetUpController();
    Subscribe();
    ResetCharacter();
}

void newPlayerController::PlaceStartModel() {
    _characterModelsData = CharacterModelsData::Load();
    if (!_characterModelsData) return;
    const ::CharacterModel model =
        engine::Profile::Has(CHOSEN_CHARACTER)
            ? _characterModelsData->GetChosenCharacter(engine::Profile::ReadInt(CHOSEN_CHARACTER))
            : _characterModelsData->GetStartCharacter();
    if (model.CharacterPrefab) _characterModel = &engine::Spawn(model.CharacterPrefab, &Object());
}

void newPlayerController::SetUpController() {
    newCharController::SetUpController();
    // After the base set-up, which leaves _characterStats empty; the hit points themselves are
    // filled in at StartGame.
    SetCharacterStats();
}

void newPlayerController::SetCharacterStats() {
    // Without a main scene's controller the saved key itself decides (the same rule).
    GameController* controller = GameController::Instance();
    const bool firstStart =
        controller ? controller->IsFirstStart() : engine::Profile::ReadInt(GameController::IS_FIRST_START) == 1;
    if (firstStart) {
        _characterStats = std::make_shared<::CharacterStats>();
        engine::Profile::Batch baseStats;
        engine::Profile::WriteInt(PLAYER_HP, _characterStats->Hp());
        engine::Profile::WriteInt(PLAYER_DAMAGE, _characterStats->Damage());
        engine::Profile::WriteFloat(PLAYER_REWARD, _characterStats->Reward());
        engine::Profile::WriteInt(PLAYER_UPGRADES_COUNT, _characterStats->UpgradesCount());
    } else {
        // Supplies the fallback for a saved value that fails its check; the upgrade count is taken
        // as saved.
        const ::CharacterStats base;
        _characterStats = std::make_shared<::CharacterStats>(
            SavedAtLeastOne(PLAYER_HP, base.Hp()), SavedAtLeastOne(PLAYER_DAMAGE, base.Damage()),
            SavedReward(base.Reward()), engine::Profile::ReadInt(PLAYER_UPGRADES_COUNT));
    }
}

void newPlayerController::Subscribe() {
    if (GameController* controller = GameController::Instance()) {
        _subscriptions.Add(controller->EndGame.Subscribe([this] { OnEndGame(); }));
        _subscriptions.Add(controller->StartGame.Subscribe([this] { StartGameSetUp(); }));
        _subscriptions.Add(controller->PrepareGame.Subscribe([this] { RotateToEnemy(); }));
        _subscriptions.Add(controller->ReturnToMainMenu.Subscribe([this] { ResetCharacter(); }));
    }

    // Any touch, in the menu as well as in a duel.
    _subscriptions.Add(engine::TouchInput::OnFingerUpdate.Subscribe([this](const engine::Finger& finger) {
        // The casting pose is requested again on each update; the glow grows with the number of
        // points recorded so far.
        Drawing();
        UpdateWandGlow(static_cast<int>(finger.RecordedPoints().size()));
    }));
    _subscriptions.Add(engine::TouchInput::OnFingerUp.Subscribe([this](const engine::Finger&) {
        StopDrawing();
        ResetWandGlow();
    }));

    if (engine::StrokeDetector* detector = _detector.Get()) {
        // Every spell of the catalogue is a rival: a stroke that is plainly another spell's
        // shape does not pass as the one shown.
        if (_spellPatternsData) {
            std::vector<std::vector<glm::vec2>> shapes;
            // Both levels go in, and the shown spell's own shape is not left out.
            for (const auto* level : {&_spellPatternsData->Level1(), &_spellPatternsData->Level2()})
                for (const SpellPattern& spell : *level) shapes.push_back(spell.PatternPoints());
            detector->SetRivals(shapes);
        }
        _subscriptions.Add(detector->OnDetected.Subscribe(
            [this](const engine::Finger&, float successRate) { OnSuccessfulDraw(successRate); }));
        _subscriptions.Add(
            detector->OnNotDetected.Subscribe([this](const engine::Finger&, float) { OnNotSuccessfulDraw(); }));
    }
}

// The handlers capture this, and TouchInput's events are static, so a handler left behind would be
// called on a dead object.
void newPlayerController::OnDestroyed() { _subscriptions.Clear(); }

void newPlayerController::UpgradeHP() {
    // Opened before the writes and alive to the end of the method, so the new value and the
    // upgrade count belong to one batch. The other upgrades follow the same pattern.
    engine::Profile::Batch upgrade;
    _characterStats->UpgradeHP();
    engine::Profile::WriteInt(PLAYER_HP, _characterStats->Hp());
    engine::Profile::WriteInt(PLAYER_UPGRADES_COUNT, _characterStats->UpgradesCount());
}

void newPlayerController::UpgradeDamage() {
    engine::Profile::Batch upgrade;
    _characterStats->UpgradeDamage();
    engine::Profile::WriteInt(PLAYER_DAMAGE, _characterStats->Damage());
    engine::Profile::WriteInt(PLAYER_UPGRADES_COUNT, _characterStats->UpgradesCount());
}

void newPlayerController::UpgradeCritical() {
    engine::Profile::Batch upgrade;
    _characterStats->UpgradeCritical();
    engine::Profile::WriteFloat(PLAYER_CRITICAL, _characterStats->Critical());
    engine::Profile::WriteInt(PLAYER_UPGRADES_COUNT, _characterStats->UpgradesCount());
}

void newPlayerController::UpgradeReward() {
    engine::Profile::Batch upgrade;
    _characterStats->UpgradeReward();
    engine::Profile::WriteFloat(PLAYER_REWARD, _characterStats->Reward());
    engine::Profile::WriteInt(PLAYER_UPGRADES_COUNT, _characterStats->UpgradesCount());
}

void newPlayerController::ResetCharacter() {
    AnimationController()->ResetAnimation();
    _startGlowSize = glm::vec3(1.f);
    Object().SetEulerAngles(MENU_ANGLES);
}

void newPlayerController::RotateToEnemy() {
    AnimationController()->ResetAnimation();
    // The angles themselves are interpolated: from the menu's 170 degrees it turns 95 back.
    engine::ObjectTweens::LocalRotate(Object(), ARENA_ANGLES, TURN_TO_ARENA_DURATION, engine::RotateMode::Literal)
        .BoundTo(*this);
}

void newPlayerController::StartGameSetUp() {
    newCharController::StartGameSetUp();
    // Comes after the base set-up has refilled the hit points, so panel and duellist start from
    // the same maximum.
    if (::CharacterStatus* status = CharacterStatus()) status->SetUpStatus(static_cast<float>(CharacterMaxHp()));
    GetSpellToDraw();
}

void newPlayerController::GetSpellToDraw() {
    newCharController::GetSpellToDraw();
    if (engine::StrokeShape* shape = _playerShapeToDraw.Get()) {
        // The shape gets its own copy of the points, so ClearPatternShape can swap the list
        // without touching the spell.
        shape->SetPoints(std::make_shared<engine::StrokeShape::PointList>(_currentSpell.PatternPoints()));
        shape->Redraw();
    }
}

void newPlayerController::ClearPatternShape() {
    if (engine::StrokeShape* shape = _playerShapeToDraw.Get()) {
        // RunePrompt takes an empty list to mean there is no rune to trace and drops its hint.
        shape->SetPoints(std::make_shared<engine::StrokeShape::PointList>());
        shape->Redraw();
    }
}

void newPlayerController::Drawing() { AnimationController()->PlayCastingSpell(); }

void newPlayerController::UpdateWandGlow(int pointCount) {
    if (!_wandGlowSocket || _wandGlowSocket->ChildCount() == 0 || _maxPoints <= 0) return;
    const int n = std::clamp(pointCount, 0, _maxPoints);
    const float k = _curve.Evaluate(static_cast<float>(n) / static_cast<float>(_maxPoints));
    // _maxGlowSize is the growth, not the final size: from a start of 1, a curve value of 0.5 and
    // a _maxGlowSize of 4 give a scale of 3.
    _wandGlowSocket->Child(0)->SetLocalScale(_startGlowSize + k * _maxGlowSize);
}

void newPlayerController::StopDrawing() { AnimationController()->PlayIdle(); }

void newPlayerController::ResetWandGlow() {
    if (!_wandGlowSocket || _wandGlowSocket->ChildCount() == 0) return;
    _wandGlowSocket->Child(0)->SetLocalScale(_startGlowSize);
}

void newPlayerController::OnNotSuccessfulDraw() {
    ShowMissCastMessage();
    engine::DebugLog::Log("Cast not recognized! Please, try again!");
    engine::Haptics::Play(engine::HapticKind::Warning);
    if (!_shapePanel) return;
    // Ends a shake still running, so the new one starts from the panel's resting scale; otherwise
    // quick misses could leave it off its size.
    _shapePanelShake.Complete();
    _shapePanelShake = engine::ObjectTweens::ShakeScale(*_shapePanel, 0.2f, 0.3f, 10.f, 90.f, true);
}

void newPlayerController::OnSuccessfulDraw(float successRate) {
    // Casts _currentSpell, which the sequence below replaces once the pause is over.
    AttackOpponent(successRate);
    // Strokes during the pause match nothing: the shape is empty until the next spell.
    engine::Sequence::Create()
        .ThenCall([this] { ClearPatternShape(); })
        .ThenCall([this, successRate] { ShowEncourageMessage(successRate); })
        .ThenWait(COOL_DOWN)
        .ThenCall([this] { GetSpellToDraw(); })
        .BoundTo(*this);
}

void newPlayerController::TakeDamage(int damageAmount, bool isCritical) {
    // Runs first and may end the duel, so the camera shake is started after the base's CompleteAll
    // and still plays.
    newCharController::TakeDamage(damageAmount, isCritical);
    engine::Haptics::Play(isCritical ? engine::HapticKind::LightImpact : engine::HapticKind::SoftImpact);
    if (engine::SceneObject* camera = Object().GetScene()->FindWithTag(GAME_CAMERA_TAG)) {
        _cameraShake.Complete();
        _cameraShake = engine::ObjectTweens::ShakeRotation(*camera, 0.4f, 1.1f, 30.f, 90.f, true);
    }
}

void newPlayerController::OnEndGame() {
    // With an empty shape, strokes after the end cast nothing.
    ClearPatternShape();
    Object().SetEulerAngles(END_ANGLES);
    newCharController::OnEndGame();
}

// Swaps the model without saving the choice. The animator goes first, then the wand socket, which
// hangs in the old model's hand, then the model. The number must name a model with a prefab, since
// the spawn is not guarded.
void newPlayerController::SetModel(int newModelNumber) {
    AnimationController()->DestroyAnimator();
    if (_wandSocket) engine::Destroy(_wandSocket.Get());
    if (_characterModel) engine::Destroy(_characterModel.Get());

    const ::CharacterModel model = _characterModelsData->GetChosenCharacter(newModelNumber);
    _characterModel = &engine::Spawn(model.CharacterPrefab, &Object());

    if (_spawnEffect) engine::Destroy(&engine::Spawn(_spawnEffect, &Object()), SPAWN_EFFECT_LIFETIME);

    FitWand();
    StartRoutine(AssignAnimatorAtEndOfFrame());
}

void newPlayerController::FitWand() {
    // Emptied first, so that a model without the hand bone leaves no link to the old wand and the
    // glow methods return early.
    _wandSocket.Reset();
    _wandGlowSocket.Reset();
    // Searches the new model alone: the old one may still be in the hierarchy until the frame
    // ends, and a search from the wizard's object could return its hand.
    engine::SceneObject* hand = _characterModel ? _characterModel->FindInHierarchy(HAND_BONE, true) : nullptr;
    if (hand == nullptr) return;
    _wandSocket = &engine::Spawn(_constructionElementsData->WandSocket(), hand);
    engine::Spawn(_constructionElementsData->GetRandomWand(), _wandSocket.Get());
    _wandGlowSocket = _wandSocket->FindChild(WAND_GLOW_SOCKET);
}

engine::Routine newPlayerController::AssignAnimatorAtEndOfFrame() {
    // By then the old model and its state machine are gone.
    co_await engine::WaitEndOfFrame{};
    if (engine::Animator* machine = AnimationController()->StateMachine())
        machine->SetController(_constructionElementsData->HumanoidAnimator());
    // Repeated because the new state machine has just received its controller; it also turns the
    // wizard back to the menu angles.
    ResetCharacter();
}
