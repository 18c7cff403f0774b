#pragma once

#include <glm/glm.hpp>

namespace app {

// The game's portrait viewport inside a window of any shape: the largest 9:16 rectangle,
// centred, with bars on the other sides. Everything is in drawable pixels (high-DPI windows
// have more drawable pixels than window points).
struct Letterbox {
    static constexpr float ASPECT = 9.f / 16.f;  // width over height

    glm::ivec2 origin{0};
    glm::ivec2 size{0};

    static Letterbox Fit(glm::ivec2 drawable);
    // A window pixel in viewport pixels (may lie outside the viewport).
    glm::vec2 ToViewport(glm::vec2 drawablePixel) const { return drawablePixel - glm::vec2(origin); }
    bool Contains(glm::vec2 drawablePixel) const;
};

}  // namespace app
