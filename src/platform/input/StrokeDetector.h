#pragma once

#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/input/Finger.h"
#include "platform/input/FingerFilter.h"
#include "platform/input/StrokeJudgement.h"
#include "platform/input/StrokeMatcher.h"
#include "platform/input/StrokeSettings.h"
#include "platform/input/StrokeShape.h"

namespace engine {

// Judges every finished stroke against a stroke shape, in the finger-up handling of the
// frame the finger lifts (see StrokeMatcher for how). A match raises OnDetected with the
// success rate (above 0 up to 1); a clear miss of at least 21 recorded points raises
// OnNotDetected, whose value is always 0. Shorter misses, fingers the filter turns away, a
// missing shape and a shape with fewer than two points raise nothing. It listens only while
// enabled and active.
class StrokeDetector : public Component {
    ENGINE_CLONEABLE(StrokeDetector)
public:
    StrokeDetector() = default;
    // A copy (of a template) takes the settings and the shape, not the listeners.
    StrokeDetector(const StrokeDetector& other);

    Ref<StrokeShape> shape;
    StrokeSettings settings;
    FingerFilter fingerFilter;

    Event<const Finger&, float> OnDetected;
    Event<const Finger&, float> OnNotDetected;

    // The judgement of a stroke (screen pixels, y down) against the current shape, raising nothing.
    StrokeJudgement Judge(const std::vector<glm::vec2>& screenPoints) const;

    // The whole set of shapes the game can show (its spell catalogue): a pass against the
    // current shape is refused when another of them clearly fits the stroke better.
    void SetRivals(const std::vector<std::vector<glm::vec2>>& shapes);

    // The last stroke judged and what it amounted to (kept when nothing was reported too), so
    // the screen can show the player's trace and why it failed.
    const std::vector<glm::vec2>& LastStroke() const { return _lastStroke; }
    // The shape's points it was judged against (the shape may have changed since).
    const std::vector<glm::vec2>& LastShape() const { return *_lastShape; }
    const StrokeJudgement& LastJudgement() const { return _lastJudgement; }
    // The last stroke as the player is shown it over the shape it was judged against (see
    // StrokeMatcher::Trace), from what the judgement made ready.
    std::vector<StrokeMatcher::TracePoint> LastTrace() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void HandleFingerUp(const Finger& finger);
    StrokeJudgement JudgeReady(const StrokeMatcher::Stroke& stroke) const;
    // The shape of these points made ready, kept for the next time they are shown: the game
    // goes back and forth between the few shapes of its spells.
    const StrokeMatcher::Shape& Prepared(const StrokeShape::PointList& points) const;

    Subscription _fingerUp;
    std::vector<StrokeMatcher::Shape> _rivals;
    // Shapes made ready, with the points they were made from; the newest last.
    static constexpr std::size_t PREPARED_KEPT = 16;
    mutable std::vector<std::pair<StrokeShape::PointList, StrokeMatcher::Shape>> _prepared;
    std::vector<glm::vec2> _lastStroke;
    StrokeMatcher::Stroke _lastReady{std::span<const glm::vec2>()};  // _lastStroke made ready
    std::shared_ptr<const StrokeShape::PointList> _lastShape = std::make_shared<StrokeShape::PointList>();
    StrokeJudgement _lastJudgement;
};

}  // namespace engine
