#pragma once

#include <glm/glm.hpp>

#include "app/SafeArea.h"
#include "app/UiLayout.h"

namespace app {

// Where the game draws inside a window of any shape, in drawable pixels (high-DPI windows have
// more drawable pixels than window points). A phone shape, 9:16 or taller, is filled whole;
// a wider window gets the largest 9:16 rectangle, centred, with bars at the sides. Inside it
// lies the safe area, clear of notches and rounded corners, where the interface keeps.
struct GameViewport {
    static constexpr float WIDEST = 9.f / 16.f;  // width over height

    glm::ivec2 origin{0};
    glm::ivec2 size{0};
    glm::vec2 safeOrigin{0.f};  // viewport pixels
    glm::vec2 safeSize{0.f};

    // `insets` in drawable pixels, measured from the window's edges.
    static GameViewport Fit(glm::ivec2 drawable, const SafeArea& insets = {0.f, 0.f, 0.f, 0.f});
    // A window pixel in viewport pixels (may lie outside the viewport).
    glm::vec2 ToViewport(glm::vec2 drawablePixel) const { return drawablePixel - glm::vec2(origin); }
    bool Contains(glm::vec2 drawablePixel) const;
    // How the canvas lands on this viewport.
    CanvasMapping Mapping() const { return CanvasMapping(glm::vec2(size), safeOrigin, safeSize); }
};

}  // namespace app
