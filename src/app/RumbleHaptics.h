#pragma once

#include <SDL.h>

#include "platform/presentation/Haptics.h"

namespace app {

// Plays the game's haptic feedback: a rumble on a game controller when one is plugged in,
// otherwise a line in the debug log naming the kind.
class RumbleHaptics {
public:
    // Installs itself as the haptics player.
    void Install();
    // Uninstalls itself and lets go of the controller (before SDL is shut down); safe to repeat.
    void Close();
    ~RumbleHaptics();
    // Opens the first controller that can rumble (at start and when one is plugged in).
    void Handle(const SDL_Event& event);
    void OpenFirst();

    // Rumble strength (0..1 low and high motors) and length for a kind.
    struct Pulse {
        float low, high;
        int milliseconds;
    };
    static Pulse PulseOf(engine::HapticKind kind);

private:
    void Play(engine::HapticKind kind);
    SDL_GameController* _controller = nullptr;
    bool _installed = false;
};

}  // namespace app
