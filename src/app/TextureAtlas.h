#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace app {

// A picture placed in a texture: the texture (an atlas page or a texture of its own) and the
// picture's corners in it, normalised.
struct TextureRegion {
    SDL_Texture* texture = nullptr;
    glm::vec2 uv0{0.f}, uv1{1.f};
    glm::ivec2 size{0};  // pixels
};

// Pages shared by the game's pictures, glows and text, so that a frame draws from a few
// textures and its quads join in a few geometry calls. Pictures are packed in shelves with a
// border of their own edge pixels (linear filtering never reads a neighbour). Nothing is freed
// one by one: once the pages are full, the next frame starts them again empty and the callers
// place what they draw anew (Generation tells them).
class TextureAtlas {
public:
    static constexpr int PAGE_SIDE = 2048;
    static constexpr int MAX_PAGES = 4;
    static constexpr int LARGEST = 1024;  // larger pictures get a texture of their own

    explicit TextureAtlas(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Places ARGB pixels (w x h, rows of w); none when they do not fit (too large or the pages full).
    bool Place(const std::uint32_t* argb, int w, int h, TextureRegion& out);
    // Changes whenever the pages were emptied: regions from an older generation are gone.
    std::uint64_t Generation() const { return _generation; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    // Empties the pages after a frame that filled them.
    void EndFrame();

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
        int bottom = 0;
    };
    bool PlaceOn(Page& page, int w, int h, glm::ivec2& at);

    SDL_Renderer* _renderer;
    std::vector<Page> _pages;
    std::uint64_t _generation = 1;
    bool _full = false;
};

}  // namespace app
