#pragma once

#include <glm/glm.hpp>

#include "content/DuelUi.h"
#include "spells/RuneGuide.h"

namespace content {

// Puts a rune guide on a shape panel: the arrow, the end mark and the trace in the rune's own
// coordinates, the spell's name and element at the foot of the panel, and the reason for a
// failed stroke on the canvas at `reasonAt` (under the player's message).
RuneGuide& BuildRuneGuide(const ShapePanel& panel, engine::SceneObject& canvas, glm::vec2 reasonAt);

}  // namespace content
