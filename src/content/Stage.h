#pragma once

#include <cmath>
#include <glm/glm.hpp>

namespace content {

// The main scene's stage: the player stands at the origin and turns to DUEL_YAW degrees for a
// duel (the turn the duellist makes); the opponent stands DUEL_DISTANCE units that way, and the
// arena's ring lies halfway between them.
inline constexpr float DUEL_YAW = 75.f;
inline constexpr float DUEL_DISTANCE = 8.f;

inline glm::vec3 DuelDirection() {
    constexpr float rad = DUEL_YAW * 3.14159265f / 180.f;
    return {std::sin(rad), 0.f, std::cos(rad)};
}

}  // namespace content
