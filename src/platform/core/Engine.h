#pragma once

namespace engine {

// The frame loop. Each Step runs one frame, in this order:
//   1. time:    the clock advances by the frame's step (game time scaled by TimeScale);
//   2. input:   queued touches are applied and the finger events raised;
//   3. updates: OnFirstFrame for components not yet started, then OnFrame for every running one;
//   4. tweens:  every tween and sequence advances by the game step (those built during this
//               frame first advance in the next one);
//   5. routines: waits for seconds, for the next frame and for conditions resume;
//   6. destruction: deferred and due delayed destructions run;
//   7. end of frame: routines waiting for the end of the frame resume;
//   8. scene switch: a requested or activated scene load replaces the active scene.
// Nothing reads a clock: the step is handed in. Tests step with a fixed step.
class Engine {
public:
    static void Step(float unscaledDelta);
    // Steps frames of a fixed size until the given game time has passed.
    static void Advance(float seconds, float step = 1.f / 64.f);

    // Hooks for the parts of the engine that live in other libraries, installed once. Plain
    // functions: two of them are called every frame.
    struct Hooks {
        void (*input)() = nullptr;          // touch processing
        void (*tweens)(float) = nullptr;    // tween step, game seconds
        void (*killAllTweens)() = nullptr;  // used by Reset
    };
    static void Install(Hooks hooks);

    // Back to a fresh process: no scene, clock at 0, time scale 1, no tweens or routines.
    static void Reset();
};

}  // namespace engine
