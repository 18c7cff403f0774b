/*
 * Runs a frame by calling the clock, the active scene, the routines and the installed hooks in a
 * fixed order. Hooks are optional, and they stay installed across Reset.
 */
#include "platform/core/Engine.h"

#include "platform/core/RoutineRunner.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
constinit Engine::Hooks g_hooks;
}  // namespace

void Engine::Install(Hooks hooks) {
    auto& h = g_hooks;
    // A null member leaves the earlier hook in place, so libraries can each install their own
    // part.
    if (hooks.input) h.input = hooks.input;
    if (hooks.tweens) h.tweens = hooks.tweens;
    if (hooks.killAllTweens) h.killAllTweens = hooks.killAllTweens;
}

void Engine::Step(float unscaledDelta) {
    auto& h = g_hooks;
    Time::BeginFrame(unscaledDelta);
    if (h.input) h.input();
    if (Scene* s = SceneManager::Active()) s->RunUpdates();
    if (h.tweens) h.tweens(Time::DeltaTime());
    RoutineRunner::Step();
    if (Scene* s = SceneManager::Active()) s->RunDestructions();
    RoutineRunner::EndOfFrame();
    SceneManager::EndOfFrame();
}

void Engine::Advance(float seconds, float step) {
    // At scale 1, one second in steps of 1/64 takes 64 frames; at scale 0.5 it takes 128. The
    // small tolerance keeps rounding from adding a frame.
    const double end = Time::GameTime() + seconds;
    // Game time moves by step x scale per frame; stop once it has reached the target.
    for (int guard = 0; Time::GameTime() < end - 1e-9 && guard < 10'000'000; ++guard) {
        // With the scale at zero, game time would never reach the target.
        if (Time::TimeScale() <= 0.f) break;
        Step(step);
    }
}

void Engine::Reset() {
    SceneManager::Reset();
    RoutineRunner::Reset();
    if (g_hooks.killAllTweens) g_hooks.killAllTweens();
    Time::Reset();
}

}  // namespace engine
