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
// place what they draw anew (Holds tells them); each emptying uploads every picture again.
// Spare pictures (copies the callers can do without, such as a tint baked in) go only in the
// first page's room that nothing else has taken, shelved up from its foot: when a picture
// needs that room, the spares are dropped after the frame instead of everything, so spares
// never make the pages empty more often.
class TextureAtlas {
public:
    // Tall enough that the menus and a duel rarely fill it (16 MB of pixels at 2048 square
    // emptied every few screens); 4096 is a size phones' browsers take.
    static constexpr int PAGE_WIDTH = 2048, PAGE_HEIGHT = 4096;
    static constexpr int MAX_PAGES = 4;
    static constexpr int LARGEST = 1024;  // larger pictures get a texture of their own

    explicit TextureAtlas(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Places ARGB pixels (w x h, rows of w); none when they do not fit (too large, the pages
    // full, or for a spare no free room on the first page). `placed` is for asking Holds.
    bool Place(const std::uint32_t* argb, int w, int h, TextureRegion& out, std::uint64_t& placed, bool spare = false);
    // Whether a spare picture of this size would find room now.
    bool RoomToSpare(int w, int h) const;
    // Whether a picture placed then is still there.
    bool Holds(std::uint64_t placed) const;
    // How often the pages were emptied of everything.
    int Emptyings() const { return _emptyings; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    // Empties the pages after a frame that filled them, or drops the spares if that makes room.
    void EndFrame();

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves, spares;
        int bottom = 0;             // of the shelves, from the top down
        int sparesTop = PAGE_HEIGHT;  // of the spares, from the foot up
    };
    static bool Fits(const Shelf& shelf, int w, int h);
    static bool OnShelf(std::vector<Shelf>& shelves, int w, int h, glm::ivec2& at);
    bool SparesWelcome() const;  // whether spares may go on the first page now
    static bool NewSpareShelfFits(const Page& page, int w, int h);
    bool PlaceOn(Page& page, int w, int h, glm::ivec2& at);
    bool PlaceSpare(int w, int h, glm::ivec2& at);

    SDL_Renderer* _renderer;
    std::vector<Page> _pages;
    // Placements are numbered; the lowest bit marks those dropped with the spares (spares and
    // whatever went beyond the first page while they were there).
    std::uint64_t _placements = 0, _emptiedAt = 0, _sparesDroppedAt = 0;
    int _emptyings = 0;
    bool _full = false, _dropSpares = false;
};

}  // namespace app
