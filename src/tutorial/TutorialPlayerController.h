#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "duel/newCharController.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/presentation/Sprite.h"
#include "platform/tween/AnimationCurve.h"

namespace engine {
class StrokeDetector;
class StrokeShape;
}  // namespace engine

// The player's wizard in the tutorial: a duellist that starts from the base stats (nothing
// saved is read), shows the first level-1 spell and afterwards random level-1 spells, casts at
// the practice target when a stroke is recognised, glows while the finger draws, watches for
// pauses without touches and drives the tutorial controller's lessons. Once the target falls
// it stops listening to touches and strokes. It never takes damage.
//
// Created after the tutorial controller, which it looks up through Instance.
class TutorialPlayerController : public newCharController {
public:
    // Game seconds without a finger down or finger update before Inactivity is raised.
    static constexpr float INACTIVITY_TIME = 4.f;
    // Game seconds from a cast to the attack lesson, and from there to the next spell's rune.
    static constexpr float LESSON_DELAY = 0.7f;
    static constexpr float NEXT_SPELL_DELAY = 1.5f;

    // Set in the scene
    engine::Ref<engine::StrokeDetector> _detector;        // matches strokes against _playerShapeToDraw
    engine::Ref<engine::StrokeShape> _playerShapeToDraw;
    engine::AnimationCurve _curve;                        // recorded share 0..1 -> glow growth
    engine::Ref<engine::SceneObject> _shapePanel;         // shaken after a rejected stroke
    std::string _name = "Player";
    engine::Sprite _flag;
    glm::vec3 _maxGlowSize{5.f, 5.f, 5.f};
    int _maxPoints = 100;

    TutorialPlayerController();
    ~TutorialPlayerController() override;

    void StartGameSetUp() override;
    void GetSpellToDraw() override;
    void DealDamage(engine::SceneObject* target, int damageAmount, bool isCritical) override;
    void OnEndGame() override;

    // Finger handlers (public so the scene and tests can drive them); pointCount is the number
    // of positions recorded for the finger so far.
    void ResetTimer();
    void Drawing();
    void UpdateWandGlow(int pointCount);
    void StopDrawing();
    void ResetWandGlow();
    // Stroke detector handlers.
    void OnSuccessfulDraw(float successRate);
    void OnNotSuccessfulDraw();

    float InactivityTimer() const { return _inactivityTimer; }

    std::string_view TypeName() const override { return "TutorialPlayerController"; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void AssignAnimationToInputEvents();
    void AssignShapeDetectionEvents();
    void AssignMethodsToGameEvents();
    void UnassignEvents();
    void ResetCharacter();
    void GetFirstSpellToDraw();
    void ClearPatternShape();
    void ShowSpellShape();

    glm::vec3 _startGlowSize{1.f, 1.f, 1.f};
    float _inactivityTimer = 0.f;
    engine::SubscriptionList _inputSubscriptions;
    engine::SubscriptionList _detectorSubscriptions;
    engine::SubscriptionList _gameSubscriptions;
};
