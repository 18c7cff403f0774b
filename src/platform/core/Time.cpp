#include "platform/core/Time.h"

#include <cmath>

namespace engine {
namespace {
struct Clock {
    float delta = 0.f;
    float unscaledDelta = 0.f;
    float scale = 1.f;
    double gameTime = 0.0;
    double runningTime = 0.0;
    long frame = 0;
};
Clock& C() {
    static Clock c;
    return c;
}
}  // namespace

float Time::DeltaTime() { return C().delta; }
float Time::UnscaledDeltaTime() { return C().unscaledDelta; }
float Time::TimeScale() { return C().scale; }
void Time::SetTimeScale(float scale) { C().scale = (std::isfinite(scale) && scale > 0.f) ? scale : 0.f; }
double Time::GameTime() { return C().gameTime; }
double Time::RunningTime() { return C().runningTime; }
long Time::FrameCount() { return C().frame; }

void Time::BeginFrame(float unscaledDelta) {
    auto& c = C();
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.f) unscaledDelta = 0.f;
    c.unscaledDelta = unscaledDelta;
    c.delta = unscaledDelta * c.scale;
    c.gameTime += c.delta;
    c.runningTime += unscaledDelta;
    ++c.frame;
}

void Time::Reset() { C() = Clock{}; }

}  // namespace engine
