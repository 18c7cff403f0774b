#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "duel/newCharController.h"
#include "menus/CharacterModelsData.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"

namespace engine {
class StrokeDetector;
class StrokeShape;
}  // namespace engine

// The player's wizard in the main scene, there for the whole life of the scene. It turns
// finger strokes into casts: while a finger moves the wand rises and its glow grows with the
// stroke's length; when the finger lifts, the stroke detector judges the stroke against the
// current spell's shape, and a match casts with the match quality as success rate while a
// clear miss shows "Draw again!". It also keeps the player's stats in the saved profile,
// applies the upgrades bought in the shop, swaps the character model, poses the wizard for
// the menu and the arena, and shakes the camera when the wizard is hit.
//
// Tagged "Player"; aims at "Enemy".
class newPlayerController : public newCharController {
public:
    // Game seconds between a cast and the next spell's rune.
    static constexpr float COOL_DOWN = 3.f;
    static constexpr const char* PLAYER_HP = "PlayerHp";
    static constexpr const char* PLAYER_DAMAGE = "PlayerDamage";
    static constexpr const char* PLAYER_CRITICAL = "PlayerCrtical";
    static constexpr const char* PLAYER_REWARD = "PlayerReward";
    static constexpr const char* PLAYER_UPGRADES_COUNT = "PlayerUpgradesCount";
    static constexpr const char* CHOSEN_CHARACTER = "ChosenCharacter";

    // Set in the scene
    engine::Ref<engine::StrokeDetector> _detector;        // judges strokes against _playerShapeToDraw
    engine::Ref<engine::StrokeShape> _playerShapeToDraw;  // the spell to trace, drawn for the player
    engine::AnimationCurve _curve;                        // stroke progress 0..1 -> glow growth
    engine::Ref<engine::SceneObject> _shapePanel;         // shaken after a rejected stroke
    engine::Template _spawnEffect;                        // shown for 2 s at a model swap
    glm::vec3 _maxGlowSize{5.f, 5.f, 5.f};
    int _maxPoints = 100;  // recorded positions for a full glow

    newPlayerController();
    ~newPlayerController() override;

    int UpgradesCount() const;
    int HP() const;
    int Damage() const;
    float Critical() const;
    float Reward() const;
    engine::SceneObject* CharacterModel() const { return _characterModel.Get(); }
    void SetCharacterModel(engine::SceneObject* model) { _characterModel = model; }

    // One upgrade step each, saved at once. Called by the shop after it has taken the price.
    void UpgradeHP();
    void UpgradeDamage();
    void UpgradeCritical();
    void UpgradeReward();
    // Swaps to the player character catalogue's entry (clamped by the catalogue).
    void SetModel(int newModelNumber);

    void SetUpController() override;
    void StartGameSetUp() override;
    void GetSpellToDraw() override;
    void TakeDamage(int damageAmount, bool isCritical) override;
    void OnEndGame() override;

    // Match-cycle and stroke handlers (public so the scene and tests can drive them).
    void RotateToEnemy();
    void ResetCharacter();
    void OnSuccessfulDraw(float successRate);
    void OnNotSuccessfulDraw();
    void ClearPatternShape();
    // Finger handlers: pointCount is the number of positions recorded for the finger so far.
    void Drawing();
    void UpdateWandGlow(int pointCount);
    void StopDrawing();
    void ResetWandGlow();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SetCharacterStats();
    void PlaceStartModel();
    void FitWand();
    void Subscribe();
    engine::Routine AssignAnimatorAtEndOfFrame();

    std::shared_ptr<const CharacterModelsData> _characterModelsData;
    engine::Ref<engine::SceneObject> _characterModel;
    glm::vec3 _startGlowSize{1.f, 1.f, 1.f};
    engine::SubscriptionList _subscriptions;
    // The shakes this duellist started; a new one first completes the last, so quick
    // repeats never leave the panel or the camera off their rest.
    engine::Tween _shapePanelShake;
    engine::Tween _cameraShake;
};
