#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/input/StrokeDetector.h"
#include "platform/input/StrokeShape.h"
#include "platform/presentation/LineStrip.h"
#include "platform/presentation/TextLabel.h"
#include "spells/SpellPatternsData.h"

// What the player sees around the rune to trace, besides the rune itself: an arrow running
// along it the way it is drawn, a mark where it ends, the spell's name and element, and after
// every judged stroke the player's own trace over the rune for a moment, the parts beyond the
// tolerance coloured, with one short reason under the red message when the stroke failed.
// Everything is made of scene objects (line strips in the rune's coordinates, labels).
class RuneGuide : public engine::Component {
    ENGINE_CLONEABLE(RuneGuide)
public:
    static constexpr float ARROW_SECONDS = 1.6f;  // one run of the arrow along the rune
    static constexpr float TRACE_SECONDS = 1.f;
    static constexpr float REASON_SECONDS = 2.f;
    // In the rune's own units (about -1..1).
    static constexpr float ARROW_SIZE = 0.16f;
    static constexpr float END_MARK_SIZE = 0.14f;

    static std::string_view ReasonText(engine::StrokeFailure failure);

    RuneGuide() = default;
    // A copy takes the references, not the listeners or what is on show.
    RuneGuide(const RuneGuide& other);

    engine::Ref<engine::StrokeShape> _shape;
    engine::Ref<engine::StrokeDetector> _detector;
    engine::Ref<engine::LineStrip> _arrow;
    engine::Ref<engine::LineStrip> _endMark;
    // Holds the trace's line strips; in the rune's coordinates like the others.
    engine::Ref<engine::SceneObject> _traceSpace;
    engine::Ref<engine::TextLabel> _title;
    engine::Ref<engine::TextLabel> _reason;
    std::shared_ptr<const SpellPatternsData> _catalogue;

    // Shows the trace of the detector's last stroke (and the reason when it failed).
    void ShowLastStroke(bool failed);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void ShowShape(const std::vector<glm::vec2>& points);
    void MoveArrow(const std::vector<glm::vec2>& points, float along);
    void HideTrace();

    std::uint64_t _shownVersion = ~std::uint64_t(0);
    std::vector<float> _lengths;  // along the shown shape, up to each of its points
    std::vector<glm::vec2> _directions;  // of each of its segments, for the arrow's head
    float _arrowClock = 0.f;
    float _traceLeft = 0.f;
    float _reasonLeft = 0.f;
    std::vector<engine::SceneObject*> _traceRuns;
    engine::Subscription _detected;
    engine::Subscription _notDetected;
};
