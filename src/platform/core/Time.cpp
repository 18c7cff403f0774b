/*
 * Restores the clock's defaults and limits the time scale.
 */
#include "platform/core/Time.h"

#include <cmath>

namespace engine {

// NaN, infinity and negatives become 0, which stops game time.
void Time::SetTimeScale(float scale) { _clock.scale = (std::isfinite(scale) && scale > 0.f) ? scale : 0.f; }

void Time::Reset() { _clock = detail::FrameClock{}; }

}  // namespace engine
