#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

#include "app/SpriteArt.h"

namespace app {

// Reads back what the renderer drew and writes it as PNG.
class Screenshot {
public:
    // The pixels of an area of the render target (RGBA); empty on failure.
    static Picture Capture(SDL_Renderer* renderer, const SDL_Rect& area);
    // Writes the picture; false (with a message in error) when it cannot.
    static bool SavePng(const Picture& picture, const std::filesystem::path& file, std::string& error);
    // A name made safe for a file: letters, digits, '-' and '_' kept, others become '_'.
    static std::string FileName(const std::string& name);
};

}  // namespace app
