#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The game's pictures, drawn by code from their names: interface pieces ("ui/button",
// "ui/coin", "ui/gear" ...), flags (names containing "flag"), arena and character icons, and
// a fallback for any other name. Pixels are RGBA, row by row; interface pieces are white so
// that an image's colour tints them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgba;  // 0xAABBGGRR in memory order R, G, B, A
};

Picture DrawPicture(const std::string& name, int width, int height);

}  // namespace app
