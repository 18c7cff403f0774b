#include "app/TextureAtlas.h"

#include <algorithm>

namespace app {

TextureAtlas::~TextureAtlas() {
    for (Page& p : _pages) SDL_DestroyTexture(p.texture);
}

bool TextureAtlas::PlaceOn(Page& page, int w, int h, glm::ivec2& at) {
    // The first shelf that is tall enough without wasting more than a third of its height.
    for (Shelf& s : page.shelves) {
        if (h > s.height || h * 3 < s.height * 2 || s.x + w > PAGE_SIDE) continue;
        at = {s.x, s.y};
        s.x += w;
        return true;
    }
    if (page.bottom + h > PAGE_SIDE || w > PAGE_SIDE) return false;
    page.shelves.push_back({page.bottom, h, w});
    at = {0, page.bottom};
    page.bottom += h;
    return true;
}

bool TextureAtlas::Place(const std::uint32_t* argb, int w, int h, TextureRegion& out) {
    if (w <= 0 || h <= 0 || w > LARGEST || h > LARGEST) return false;
    const int pw = w + 2, ph = h + 2;  // with the border
    glm::ivec2 at{0};
    Page* page = nullptr;
    for (Page& p : _pages)
        if (PlaceOn(p, pw, ph, at)) {
            page = &p;
            break;
        }
    if (!page) {
        if (static_cast<int>(_pages.size()) >= MAX_PAGES) {
            _full = true;
            return false;
        }
        SDL_Texture* t =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PAGE_SIDE, PAGE_SIDE);
        if (!t) return false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        _pages.push_back({t, {}, 0});
        page = &_pages.back();
        if (!PlaceOn(*page, pw, ph, at)) return false;
        if (_pages.size() > 1) _full = true;  // start again with one page after this frame
    }
    // The picture with its edge pixels repeated around it.
    std::vector<std::uint32_t> px(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph));
    for (int y = 0; y < ph; ++y) {
        const int sy = std::clamp(y - 1, 0, h - 1);
        for (int x = 0; x < pw; ++x)
            px[static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) + static_cast<std::size_t>(x)] =
                argb[static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(std::clamp(x - 1, 0, w - 1))];
    }
    const SDL_Rect rect{at.x, at.y, pw, ph};
    SDL_UpdateTexture(page->texture, &rect, px.data(), pw * 4);
    const float side = static_cast<float>(PAGE_SIDE);
    out.texture = page->texture;
    out.uv0 = glm::vec2(static_cast<float>(at.x + 1), static_cast<float>(at.y + 1)) / side;
    out.uv1 = glm::vec2(static_cast<float>(at.x + 1 + w), static_cast<float>(at.y + 1 + h)) / side;
    out.size = {w, h};
    return true;
}

void TextureAtlas::EndFrame() {
    if (!_full) return;
    _full = false;
    ++_generation;
    // Keep one page, emptied; the others go.
    for (std::size_t i = 1; i < _pages.size(); ++i) SDL_DestroyTexture(_pages[i].texture);
    _pages.resize(std::min<std::size_t>(_pages.size(), 1));
    for (Page& p : _pages) {
        p.shelves.clear();
        p.bottom = 0;
    }
}

}  // namespace app
