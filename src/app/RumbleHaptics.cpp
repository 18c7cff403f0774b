/*
 * Connects the engine's haptics to one SDL game controller. Install opens a controller and
 * registers a callback that leads to Play; Handle follows controllers as they come and go; Close
 * undoes both. The callback holds this object's address, so the object must not move while it is
 * installed.
 */
#include "app/RumbleHaptics.h"

#include <string>

#include "platform/core/DebugLog.h"

namespace app {

RumbleHaptics::~RumbleHaptics() { Close(); }

void RumbleHaptics::Close() {
    // Guarded so that an object that was never installed does not remove a player set by another.
    if (_installed) engine::Haptics::SetPlayer(nullptr);
    _installed = false;
    if (_controller) SDL_GameControllerClose(_controller);
    _controller = nullptr;
}

void RumbleHaptics::Install() {
    OpenFirst();
    engine::Haptics::SetPlayer([this](engine::HapticKind kind) { Play(kind); });
    _installed = true;
}

void RumbleHaptics::OpenFirst() {
    // A controller already in use is kept when a second one is plugged in.
    if (_controller || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            if (SDL_GameControllerHasRumble(c)) {
                _controller = c;
                return;
            }
            SDL_GameControllerClose(c);
        }
    }
}

void RumbleHaptics::Handle(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) OpenFirst();
    // On removal, which holds an instance id and not a device index, so it is compared with the
    // open joystick's instance id.
    if (e.type == SDL_CONTROLLERDEVICEREMOVED && _controller &&
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller)) == e.cdevice.which) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
        // Another controller that is still plugged in can take over.
        OpenFirst();
    }
}

RumbleHaptics::Pulse RumbleHaptics::PulseOf(engine::HapticKind kind) {
    using K = engine::HapticKind;
    switch (kind) {
        case K::Selection: return {0.f, 0.25f, 30};
        case K::LightImpact: return {0.15f, 0.3f, 40};
        case K::SoftImpact: return {0.25f, 0.1f, 60};
        case K::MediumImpact: return {0.45f, 0.45f, 70};
        case K::HeavyImpact: return {0.9f, 0.7f, 110};
        case K::Success: return {0.3f, 0.6f, 120};
        case K::Warning: return {0.6f, 0.4f, 150};
        case K::Failure: return {0.9f, 0.3f, 220};
    }
    return {0.3f, 0.3f, 50};
}

void RumbleHaptics::Play(engine::HapticKind kind) {
    if (_controller) {
        const Pulse p = PulseOf(kind);
        // Scales 0..1 to the motors' 16-bit range: 0.25 becomes 16383.
        SDL_GameControllerRumble(_controller, static_cast<Uint16>(p.low * 65535.f), static_cast<Uint16>(p.high * 65535.f),
                                 static_cast<Uint32>(p.milliseconds));
        return;
    }
    engine::DebugLog::Log(std::string("Haptic: ") + engine::HapticName(kind));
}

}  // namespace app
