#pragma once

#include "duel/RunePrompt.h"
#include "platform/core/SceneObject.h"
#include "platform/input/StrokeDetector.h"
#include "platform/input/StrokeShape.h"

namespace content {

// The panel at the bottom of the duel screen that shows the spell to trace, with the stroke
// shape (points scaled to the panel), the detector that judges strokes against it and the
// prompt above it (its duel start and end are bound by the scene).
struct ShapePanel {
    engine::SceneObject* panel;
    engine::StrokeShape* shape;
    engine::StrokeDetector* detector;
    RunePrompt* prompt;
};
ShapePanel BuildShapePanel(engine::SceneObject& parent, glm::vec2 position);

// Spell points (about -1..1) are shown at this many canvas units per point unit.
inline constexpr float SHAPE_SCALE = 230.f;

}  // namespace content
