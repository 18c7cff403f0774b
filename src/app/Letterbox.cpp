/*
 * Centres the largest rectangle of one fixed aspect in the window, limited by height when the
 * window is too wide and by width otherwise.
 */
#include "app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace app {

Letterbox Letterbox::Fit(glm::ivec2 drawable) {
    Letterbox box;
    // A zero or negative side counts as 1, which keeps the division defined.
    const int w = std::max(drawable.x, 1), h = std::max(drawable.y, 1);
    if (static_cast<float>(w) / static_cast<float>(h) > ASPECT) {
        box.size = {std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * ASPECT))), h};
    } else {
        box.size = {w, std::max(1, static_cast<int>(std::lround(static_cast<float>(w) / ASPECT)))};
    }
    box.origin = {(w - box.size.x) / 2, (h - box.size.y) / 2};
    return box;
}

bool Letterbox::Contains(glm::vec2 p) const {
    const glm::vec2 v = ToViewport(p);
    // The right and bottom edges are outside, so a width of 100 takes x from 0 up to but not
    // including 100.
    return v.x >= 0.f && v.y >= 0.f && v.x < static_cast<float>(size.x) && v.y < static_cast<float>(size.y);
}

}  // namespace app
