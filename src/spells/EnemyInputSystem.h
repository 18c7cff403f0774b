#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/presentation/LineStrip.h"
#include "spells/SpellPattern.h"

// The opponent's hand. The opponent is a program but must look like a person tracing spells
// on a phone: this component shows the opponent's spell shape, waits a thinking pause, moves a
// finger marker along the shape with a wobble, and reports a cast with a success rate or a
// miss. The outcome is drawn once per drawing, before the finger moves. It knows nothing of
// the opponent; the opponent listens to its five events. One per main scene, tagged
// "EnemyInput".
class EnemyInputSystem : public engine::Component {
public:
    // Set in the scene
    engine::Ref<engine::SceneObject> _drawFinger;    // local position in the pattern's coordinates
    engine::Ref<engine::LineStrip> _shapeToDraw;     // the shape, vertices = pattern points
    engine::Ref<engine::SceneObject> _shakingObject;  // shaken while drawing; parent of the trail
    engine::Template _enemyTrailPrefab;
    float _baseDrawingDuration = 0.61f;  // seconds per segment

    // Handlers of the component itself come first (added when it wakes).
    engine::Event<const std::vector<glm::vec2>&> OnNewSpellRecieved;
    engine::Event<> OnDrawingStart;
    engine::Event<> OnDrawingComplete;
    engine::Event<float> OnCastSpell;  // success rate 0..1
    engine::Event<> OnMissSpell;

    float BaseDrawingDuration() const { return _baseDrawingDuration; }

    // Shows the whole shape and starts a drawing of it (through OnNewSpellRecieved).
    void VisualizeSpellShapeOnUI(SpellPattern spell);
    // Starts a drawing: success factor, thinking pause, then the segments.
    void AnimateEnemyInput(const std::vector<glm::vec2>& SpellPoints);
    void ClearPattern();
    // Hides the finger and destroys the current trail.
    void TurnOffEnemyFinger();
    // Completes every running tween of the game: a pending pause or segment ends without
    // raising anything more.
    void StopDrawing();
    void HideVisual();

protected:
    void OnCreated() override;

private:
    // Tests start a drawing with a chosen success factor through it.
    friend struct EnemyInputSystemTestAccess;

    void SetupEvents();
    void AnimateLineDrawing(int nextPointIndex, int lastPointIndex,
                            std::shared_ptr<const std::vector<glm::vec2>> Points, float rndFactor);
    void TurnOnEnemyFinger();

    engine::Ref<engine::SceneObject> _currentTrailObject;
    bool _eventsSet = false;
};
