#pragma once

#include <algorithm>
#include <cmath>

namespace app {

// The fewest segments whose chords keep within `error` of a circle's rim: a chord of n
// segments falls r (1 - cos(pi / n)) short of it at its middle. Callers clamp it to their own
// range; a circle within the error of its centre gets 0.
inline int SegmentsWithin(float radius, float error) {
    if (!(radius > error)) return 0;
    const float n = std::ceil(3.14159265f / std::acos(1.f - error / radius));
    return static_cast<int>(std::min(n, 1e6f));  // a vast circle: as many as any caller takes
}

}  // namespace app
