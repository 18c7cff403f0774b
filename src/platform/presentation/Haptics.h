#pragma once

#include <functional>
#include <vector>

namespace engine {

enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, SoftImpact };

const char* HapticName(HapticKind kind);

// Haptic feedback with a global switch. While switched off nothing plays. What played is
// recorded (tests read it; the latest few thousand are kept); the front end installs a player
// (rumble, or a log line).
class Haptics {
public:
    static void Play(HapticKind kind);
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    static const std::vector<HapticKind>& Played();
    static std::size_t CountOf(HapticKind kind);
    static void SetPlayer(std::function<void(HapticKind)> player);
    static void Reset();  // enabled, nothing recorded
};

}  // namespace engine
