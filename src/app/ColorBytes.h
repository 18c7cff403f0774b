#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>

namespace app {

// A colour channel from 0..1 (clamped) in 8 bits, rounded: as the renderer is handed colours
// and as pictures are stored.
inline std::uint8_t ColorByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

inline SDL_Color ToSdl(glm::vec4 c) { return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)}; }

}  // namespace app
