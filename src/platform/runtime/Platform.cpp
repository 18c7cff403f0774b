/*
 * Connects touch input and tweens to the engine through hooks and keeps two process-wide quit
 * flags. RequestQuit only sets its flag; closing is left to whoever polls QuitRequested.
 */
#include "platform/runtime/Platform.h"

#include "platform/core/DebugLog.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/presentation/CameraSystem.h"
#include "platform/presentation/Haptics.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {
bool quitRequested = false;
bool quitOffered = true;
}  // namespace

void Platform::Init() {
    Engine::Hooks hooks;
    hooks.input = [] { TouchInput::Process(); };
    hooks.tweens = [](float dt) { TweenManager::Step(dt); };
    hooks.killAllTweens = [] { TweenManager::KillAll(); };
    Engine::Install(std::move(hooks));
}

void Platform::Reset() {
    // The hooks are installed again before Engine::Reset is called, so a reset also works as the
    // first call, without an earlier Init.
    Init();
    quitRequested = false;
    quitOffered = true;
    Engine::Reset();
    TouchInput::Reset();
    Haptics::Reset();
    CameraSystem::Reset();
}

}  // namespace engine

namespace engine {
void Platform::RequestQuit() { quitRequested = true; }
bool Platform::QuitRequested() { return quitRequested; }
void Platform::OfferQuit(bool offered) { quitOffered = offered; }
bool Platform::QuitOffered() { return quitOffered; }
}  // namespace engine
