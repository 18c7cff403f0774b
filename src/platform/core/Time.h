#pragma once

#include <cmath>

namespace engine {

namespace detail {
// The state behind Time (one per process).
struct FrameClock {
    float delta = 0.f;
    float unscaledDelta = 0.f;
    float scale = 1.f;
    double gameTime = 0.0;
    double runningTime = 0.0;
    long frame = 0;
};
}  // namespace detail

// Process-wide frame clock. Nothing reads a wall clock: the frame loop is handed each
// frame's unscaled step and derives the rest. Game time is scaled by TimeScale.
// The readings are inline: components read them every frame.
class Time {
public:
    // Game-time step of the current frame (unscaled step x time scale).
    static float DeltaTime() { return _clock.delta; }
    static float UnscaledDeltaTime() { return _clock.unscaledDelta; }
    static float TimeScale() { return _clock.scale; }
    static void SetTimeScale(float scale);
    // Game seconds since the process started (sum of DeltaTime).
    static double GameTime() { return _clock.gameTime; }
    // Unscaled seconds since the process started.
    static double RunningTime() { return _clock.runningTime; }
    // Number of the frame now running; 0 before the first frame.
    static long FrameCount() { return _clock.frame; }

    // Called by the frame loop only.
    static void BeginFrame(float unscaledDelta) {
        detail::FrameClock& c = _clock;
        if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.f) unscaledDelta = 0.f;
        c.unscaledDelta = unscaledDelta;
        c.delta = unscaledDelta * c.scale;
        c.gameTime += c.delta;
        c.runningTime += unscaledDelta;
        ++c.frame;
    }
    // Back to the state of a fresh process (tests).
    static void Reset();

private:
    static inline detail::FrameClock _clock;  // constant-initialised: valid before any other static runs
};

}  // namespace engine
