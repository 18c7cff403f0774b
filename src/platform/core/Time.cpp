#include "platform/core/Time.h"

#include <cmath>

namespace engine {

void Time::SetTimeScale(float scale) { _clock.scale = (std::isfinite(scale) && scale > 0.f) ? scale : 0.f; }

void Time::BeginFrame(float unscaledDelta) {
    detail::FrameClock& c = _clock;
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.f) unscaledDelta = 0.f;
    c.unscaledDelta = unscaledDelta;
    c.delta = unscaledDelta * c.scale;
    c.gameTime += c.delta;
    c.runningTime += unscaledDelta;
    ++c.frame;
}

void Time::Reset() { _clock = detail::FrameClock{}; }

}  // namespace engine
