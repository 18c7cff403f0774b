/*
 * Fits the game's rectangle into the window, then cuts the safe area out of it in viewport pixels.
 */
#include "app/GameViewport.h"

#include <algorithm>
#include <cmath>

namespace app {

GameViewport GameViewport::Fit(glm::ivec2 drawable, const SafeArea& insets) {
    GameViewport view;
    const int w = std::max(drawable.x, 1), h = std::max(drawable.y, 1);
    if (static_cast<float>(w) / static_cast<float>(h) > WIDEST) {
        // A 1920 by 1080 window gives 607.5, rounded to 608, and so an origin of 656.
        view.size = {std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * WIDEST))), h};
    } else {
        view.size = {w, h};
    }
    view.origin = {(w - view.size.x) / 2, (h - view.size.y) / 2};
    // The insets are the window's; a side bar already keeps the viewport clear of them.
    const glm::vec2 window(static_cast<float>(w), static_cast<float>(h));
    // The larger of bar and inset wins: a left inset of 40 vanishes behind a bar of 656.
    const glm::vec2 low = glm::max(glm::vec2(insets.left, insets.top), glm::vec2(view.origin));
    const glm::vec2 high =
        glm::min(window - glm::vec2(insets.right, insets.bottom), glm::vec2(view.origin + view.size));
    view.safeOrigin = low - glm::vec2(view.origin);
    // Insets that meet or cross still leave one pixel each way.
    view.safeSize = glm::max(high - low, glm::vec2(1.f));
    return view;
}

bool GameViewport::Contains(glm::vec2 p) const {
    const glm::vec2 v = ToViewport(p);
    return v.x >= 0.f && v.y >= 0.f && v.x < static_cast<float>(size.x) && v.y < static_cast<float>(size.y);
}

}  // namespace app
