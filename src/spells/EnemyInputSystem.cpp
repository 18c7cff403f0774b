/*
 * Plays the opponent's drawing as a chain of timed steps. VisualizeSpellShapeOnUI fills the line
 * and raises OnNewSpellRecieved, whose own handler picks the outcome and schedules the pause.
 * AnimateLineDrawing then moves the finger one segment and schedules itself for the next point,
 * until it runs out of points and raises OnDrawingComplete followed by the miss or the cast. The
 * finger and trail are switched on and off by the component's own handlers for the start and
 * complete events, so SetupEvents must run before the first drawing.
 */
#include "spells/EnemyInputSystem.h"

#include <sstream>
#include <string>

#include "platform/core/DebugLog.h"
#include "platform/core/Random.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

namespace {

// The success factor of a drawing: below 0.5 a miss (one drawing in eleven), else a cast
// whose success rate (f - 0.5) x 2 spreads evenly over 0..1.
constexpr float MIN_SUCCESS_FACTOR = 0.45f;
constexpr float MAX_SUCCESS_FACTOR = 1.0f;
constexpr float CAST_THRESHOLD = 0.5f;
// The thinking pause before the finger moves, seconds.
constexpr float MIN_THINKING = 1.5f;
constexpr float MAX_THINKING = 3.0f;
// The shake of the marker during each segment.
constexpr float SHAKE_STRENGTH = 30.f;
constexpr float SHAKE_VIBRATO = 1.f;
constexpr float SHAKE_RANDOMNESS = 5.f;

}  // namespace

void EnemyInputSystem::OnCreated() { SetupEvents(); }

void EnemyInputSystem::SetupEvents() {
    // A second call would add the handlers again, and each spell would then start two drawings.
    if (_eventsSet) return;
    _eventsSet = true;
    OnDrawingStart.Add([this] { TurnOnEnemyFinger(); });
    OnDrawingComplete.Add([this] { TurnOffEnemyFinger(); });
    OnNewSpellRecieved.Add([this](const std::vector<glm::vec2>& points) { AnimateEnemyInput(points); });
}

void EnemyInputSystem::VisualizeSpellShapeOnUI(SpellPattern spell) {
    const std::vector<glm::vec2>& points = spell.PatternPoints();
    _shapeToDraw->SetVertexCount(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        _shapeToDraw->SetVertex(static_cast<int>(i), glm::vec3(points[i].x, points[i].y, 0.f));
    OnNewSpellRecieved.Raise(points);
}

void EnemyInputSystem::AnimateEnemyInput(const std::vector<glm::vec2>& SpellPoints) {
    const float successFactor = engine::Random::Range(MIN_SUCCESS_FACTOR, MAX_SUCCESS_FACTOR);
    const float thinking = engine::Random::Range(MIN_THINKING, MAX_THINKING);
    std::ostringstream line;
    line << "Drawing success factor: " << successFactor;
    engine::DebugLog::Log(line.str());

    // The drawing outlives the spell record that handed the points over.
    auto points = std::make_shared<const std::vector<glm::vec2>>(SpellPoints);
    // This is the point count, one past the last index. Five points give moves to indices 1 to 4,
    // and index 5 ends the drawing; at the default 0.61 s a segment that is 2.44 s after the
    // pause. A single point ends at once, without OnDrawingStart.
    const int last = static_cast<int>(points->size());
    engine::Sequence::Create()
        .ThenWait(thinking)
        .ThenCall([this, points, last, successFactor] { AnimateLineDrawing(1, last, points, successFactor); })
        .BoundTo(*this);
}

void EnemyInputSystem::AnimateLineDrawing(int nextPointIndex, int lastPointIndex,
                                          std::shared_ptr<const std::vector<glm::vec2>> Points, float rndFactor) {
    if (nextPointIndex == lastPointIndex) {
        // Raised before the result, so the component's own handler has hidden the finger by the
        // time listeners hear of a miss or a cast.
        OnDrawingComplete.Raise();
        if (rndFactor < CAST_THRESHOLD)
            OnMissSpell.Raise();
        else
            OnCastSpell.Raise((rndFactor - CAST_THRESHOLD) * 2.f);
        return;
    }

    // A better drawing wobbles less; the first point is never wobbled.
    const float wobble = 1.f - rndFactor;
    // The offset is drawn afresh for each point and axis: a factor of 0.75 moves the target by up
    // to 0.25 either way, in the pattern's coordinates.
    const glm::vec2 point = (*Points)[static_cast<std::size_t>(nextPointIndex)];
    const float u = engine::Random::Range(-wobble, wobble);
    const float v = engine::Random::Range(-wobble, wobble);
    const glm::vec3 target(point.x + u, point.y + v, 0.f);

    engine::Sequence segment = engine::Sequence::Create();
    // Only the first segment announces the start and puts the finger on the first point; later
    // ones go on from where the finger stands.
    if (nextPointIndex == 1) {
        const glm::vec2 first = Points->front();
        segment.ThenCall([this] { OnDrawingStart.Raise(); });
        segment.ThenCall([this, first] { _drawFinger->SetLocalPosition(glm::vec3(first.x, first.y, 0.f)); });
    }
    segment.Then(engine::ObjectTweens::LocalMove(*_drawFinger, target, _baseDrawingDuration));
    segment.With(engine::ObjectTweens::ShakePosition(*_shakingObject, _baseDrawingDuration, SHAKE_STRENGTH,
                                                     SHAKE_VIBRATO, SHAKE_RANDOMNESS, false, true));
    // Both callbacks are copied, so they share the index through a pointer. The increment has to
    // come before the call that reads it, or the same segment would repeat.
    auto next = std::make_shared<int>(nextPointIndex);
    segment.ThenCall([next] { ++*next; });
    segment.ThenCall([this, next, lastPointIndex, Points, rndFactor] {
        AnimateLineDrawing(*next, lastPointIndex, Points, rndFactor);
    });
    segment.BoundTo(*this);
}

void EnemyInputSystem::TurnOnEnemyFinger() {
    if (_enemyTrailPrefab) _currentTrailObject = &engine::Spawn(_enemyTrailPrefab, _shakingObject.Get());
    _shakingObject->SetActive(true);
    _drawFinger->SetActive(true);
}

void EnemyInputSystem::TurnOffEnemyFinger() {
    _drawFinger->SetActive(false);
    // There may be no trail, either because no template is set or because the drawing ended
    // without starting.
    if (_currentTrailObject) engine::Destroy(_currentTrailObject.Get());
}

// Clears only the displayed line; a drawing under way goes on, since it holds its own copy of the
// points.
void EnemyInputSystem::ClearPattern() { _shapeToDraw->SetVertexCount(0); }

void EnemyInputSystem::StopDrawing() { engine::TweenManager::CompleteAll(); }

void EnemyInputSystem::HideVisual() { Object().SetActive(false); }
