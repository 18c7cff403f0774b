#pragma once

namespace engine {

// Process-wide frame clock. Nothing reads a wall clock: the frame loop is handed each
// frame's unscaled step and derives the rest. Game time is scaled by TimeScale.
class Time {
public:
    // Game-time step of the current frame (unscaled step x time scale).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Game seconds since the process started (sum of DeltaTime).
    static double GameTime();
    // Unscaled seconds since the process started.
    static double RunningTime();
    // Number of the frame now running; 0 before the first frame.
    static long FrameCount();

    // Called by the frame loop only.
    static void BeginFrame(float unscaledDelta);
    // Back to the state of a fresh process (tests).
    static void Reset();
};

}  // namespace engine
