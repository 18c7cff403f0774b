/*
 * Copies an area of an SDL render target into a Picture and writes a Picture to disk as PNG
 * through stb_image_write, whose implementation is compiled in here. A failed capture comes back
 * without a size, and SavePng refuses such a picture with a message, so the one result can be
 * passed straight to the other.
 */
#include "app/Screenshot.h"

#include <cctype>
#include <system_error>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace app {

Picture Screenshot::Capture(SDL_Renderer* renderer, const SDL_Rect& area) {
    Picture p;
    if (area.w <= 0 || area.h <= 0) return p;
    p.width = area.w;
    p.height = area.h;
    p.rgba.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness, as the PNG writer
    // expects them.
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), area.w * 4) != 0) return Picture{};
    return p;
}

bool Screenshot::SavePng(const Picture& picture, const std::filesystem::path& file, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0) {
        error = "nothing to save";
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::string Screenshot::FileName(const std::string& name) {
    std::string out;
    // Read as unsigned because isalnum is undefined for negative values.
    for (unsigned char c : name) out += (std::isalnum(c) || c == '-' || c == '_') ? static_cast<char>(c) : '_';
    return out.empty() ? "screenshot" : out;
}

}  // namespace app
