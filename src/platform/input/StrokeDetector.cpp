/*
 * Judges a finger's recorded points against the target shape and its rivals when the finger lifts,
 * and raises the matching event. It listens only between OnEnabled and OnDisabled. The last stroke
 * and shape points are kept so that LastTrace can work on them afterwards.
 */
#include "platform/input/StrokeDetector.h"

#include "platform/input/StrokeMatcher.h"
#include "platform/input/TouchInput.h"

namespace engine {

// The subscription is left out because its handler captures this; the copy subscribes in its own
// OnEnabled.
StrokeDetector::StrokeDetector(const StrokeDetector& other)
    : Component(other),
      shape(other.shape),
      settings(other.settings),
      fingerFilter(other.fingerFilter),
      _rivals(other._rivals) {}

void StrokeDetector::SetRivals(const std::vector<std::vector<glm::vec2>>& shapes) {
    _rivals.clear();
    for (const auto& points : shapes) _rivals.emplace_back(points);
}

StrokeJudgement StrokeDetector::Judge(const std::vector<glm::vec2>& screenPoints) const {
    return JudgeReady(StrokeMatcher::Stroke(screenPoints));
}

StrokeJudgement StrokeDetector::JudgeReady(const StrokeMatcher::Stroke& stroke) const {
    const StrokeShape* target = shape.Get();
    if (!target) return {};
    // Hold the list: a handler may replace the shape's points while this judgement runs.
    const std::shared_ptr<StrokeShape::PointList> points = target->Points();
    return StrokeMatcher::Judge(stroke, Prepared(*points), settings, _rivals);
}

const StrokeMatcher::Shape& StrokeDetector::Prepared(const StrokeShape::PointList& points) const {
    // Compared by content, so changed points miss the old entry and are prepared afresh.
    for (const auto& [made, ready] : _prepared)
        if (made == points) return ready;
    // Drops the oldest entry when full. The returned reference points into this list, so use it
    // before the next call that may add a shape.
    if (_prepared.size() == PREPARED_KEPT) _prepared.erase(_prepared.begin());
    _prepared.emplace_back(points, StrokeMatcher::Shape(points));
    return _prepared.back().second;
}

std::vector<StrokeMatcher::TracePoint> StrokeDetector::LastTrace() const {
    // Reads the current settings, which may have changed since the judgement.
    return StrokeMatcher::Trace(_lastReady, Prepared(*_lastShape), settings);
}

void StrokeDetector::OnEnabled() {
    _fingerUp = TouchInput::OnFingerUp.Subscribe([this](const Finger& finger) { HandleFingerUp(finger); });
}

void StrokeDetector::OnDisabled() { _fingerUp.Reset(); }

void StrokeDetector::HandleFingerUp(const Finger& finger) {
    if (!fingerFilter.Accepts(finger)) return;
    _lastStroke = finger.RecordedPoints();
    const StrokeShape* target = shape.Get();
    // Without a shape an empty list is stored, so LastTrace has something to dereference.
    _lastShape = target ? target->Points() : std::make_shared<StrokeShape::PointList>();
    _lastReady.Assign(_lastStroke);
    _lastJudgement = JudgeReady(_lastReady);
    // A local copy keeps the outcome steady if a handler causes another judgement.
    const StrokeJudgement judgement = _lastJudgement;
    switch (judgement.outcome) {
        case StrokeOutcome::Detected:
            OnDetected.Raise(finger, judgement.successRate);
            break;
        case StrokeOutcome::Rejected:
            OnNotDetected.Raise(finger, 0.f);
            break;
        case StrokeOutcome::Nothing:
            break;
    }
}

}  // namespace engine
