#pragma once

#include <glm/glm.hpp>

namespace app {

// Renderers that light the pixels whose centres a triangle covers (OpenGL, WebGL) draw nothing
// for a triangle that holds none, yet each one sent costs them setup work: the far wizard's
// eyes and the thin slivers along a ball's rim are many such. SDL's software renderer rounds
// the corners down to whole pixels first and may light one, so it is not asked.
//
// Whether the triangle (corners in pixels, either winding) may hold a pixel's centre. A centre
// within a sixteenth of a pixel of it counts, for the renderer's own rounding of the corners,
// and a triangle over more than a few pixels is taken to hold one.
bool HoldsAPixelCentre(const glm::vec2 (&corners)[3]);

}  // namespace app
