#pragma once

#include <string>

#include "app/TextRenderer.h"

namespace app {

// A label kept on one line inside its box (a player's name beside the coins): set smaller
// when it is too wide, down to MIN_SCALE of its size, then cut at a character with an
// ellipsis so the rest still fits.
struct TextFit {
    static constexpr float MIN_SCALE = 0.5f;
    std::string text;
    float pixelSize;

    static TextFit OneLine(TextRenderer& renderer, const std::string& text, float boxWidth,
                           const TextRenderer::Style& style);
};

}  // namespace app
