/*
 * Holds the process-wide pixel density, 1 until set; zero, negative, infinite or NaN values leave
 * it as it was.
 */
#include "platform/presentation/Screen.h"

#include <cmath>

namespace engine {
namespace {
float& DensityValue() {
    static float density = 1.f;
    return density;
}
}  // namespace

float Screen::Density() { return DensityValue(); }

void Screen::SetDensity(float pixelsPerUnit) {
    if (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.f) DensityValue() = pixelsPerUnit;
}

}  // namespace engine
