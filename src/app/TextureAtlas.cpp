#include "app/TextureAtlas.h"

#include <algorithm>

namespace app {
namespace {
// Rows that spares leave free for the pictures still to come; once those have taken half of
// it, the spares are dropped after the frame, before a new picture meets them (it would be
// drawn from a second page for a frame).
constexpr int KEPT_FREE = 256;
}  // namespace

TextureAtlas::~TextureAtlas() {
    for (Page& p : _pages) SDL_DestroyTexture(p.texture);
}

bool TextureAtlas::Fits(const Shelf& s, int w, int h) {
    // Tall enough without wasting more than a third of its height.
    return h <= s.height && h * 3 >= s.height * 2 && s.x + w <= PAGE_WIDTH;
}

bool TextureAtlas::OnShelf(std::vector<Shelf>& shelves, int w, int h, glm::ivec2& at) {
    for (Shelf& s : shelves) {
        if (!Fits(s, w, h)) continue;
        at = {s.x, s.y};
        s.x += w;
        return true;
    }
    return false;
}

bool TextureAtlas::PlaceOn(Page& page, int w, int h, glm::ivec2& at) {
    if (OnShelf(page.shelves, w, h, at)) return true;
    if (page.bottom + h > page.sparesTop || w > PAGE_WIDTH) return false;
    page.shelves.push_back({page.bottom, h, w});
    at = {0, page.bottom};
    page.bottom += h;
    return true;
}

bool TextureAtlas::SparesWelcome() const {
    return _pages.size() == 1 && !_dropSpares;  // otherwise the room is about to be needed
}

bool TextureAtlas::NewSpareShelfFits(const Page& page, int w, int h) {
    return page.sparesTop - h >= page.bottom + KEPT_FREE && w <= PAGE_WIDTH;
}

bool TextureAtlas::PlaceSpare(int w, int h, glm::ivec2& at) {
    if (!SparesWelcome()) return false;
    Page& page = _pages.front();
    if (OnShelf(page.spares, w, h, at)) return true;
    if (!NewSpareShelfFits(page, w, h)) return false;
    page.sparesTop -= h;
    page.spares.push_back({page.sparesTop, h, w});
    at = {0, page.sparesTop};
    return true;
}

bool TextureAtlas::RoomToSpare(int w, int h) const {
    if (!SparesWelcome()) return false;
    const Page& page = _pages.front();
    const int pw = w + 2, ph = h + 2;
    return std::any_of(page.spares.begin(), page.spares.end(), [&](const Shelf& s) { return Fits(s, pw, ph); }) ||
           NewSpareShelfFits(page, pw, ph);
}

bool TextureAtlas::Holds(std::uint64_t placed) const {
    const std::uint64_t number = placed >> 1;
    return number > _emptiedAt && ((placed & 1u) == 0 || number > _sparesDroppedAt);
}

bool TextureAtlas::Place(const std::uint32_t* argb, int w, int h, TextureRegion& out, std::uint64_t& placed,
                         bool spare) {
    if (w <= 0 || h <= 0 || w > LARGEST || h > LARGEST) return false;
    const int pw = w + 2, ph = h + 2;  // with the border
    glm::ivec2 at{0};
    Page* page = nullptr;
    if (spare) {
        if (!PlaceSpare(pw, ph, at)) return false;
        page = &_pages.front();
    } else {
        for (Page& p : _pages)
            if (PlaceOn(p, pw, ph, at)) {
                page = &p;
                break;
            }
    }
    if (!page) {
        if (static_cast<int>(_pages.size()) >= MAX_PAGES) {
            _full = true;
            return false;
        }
        SDL_Texture* t =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PAGE_WIDTH, PAGE_HEIGHT);
        if (!t) return false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        _pages.push_back({t, {}, {}, 0, PAGE_HEIGHT});
        page = &_pages.back();
        if (!PlaceOn(*page, pw, ph, at)) return false;
        if (_pages.size() > 1) {
            // Start again with one page after this frame: without the spares, if on the
            // first page that would have left room for this picture.
            const Page& first = _pages.front();
            if (!first.spares.empty() && first.bottom + ph <= PAGE_HEIGHT && !_full) {
                _dropSpares = true;
            } else {
                _full = true;
            }
        }
    }
    ++_placements;
    placed = _placements << 1 | static_cast<std::uint64_t>(spare || page != &_pages.front());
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
    const glm::vec2 side{static_cast<float>(PAGE_WIDTH), static_cast<float>(PAGE_HEIGHT)};
    out.texture = page->texture;
    out.uv0 = glm::vec2(static_cast<float>(at.x + 1), static_cast<float>(at.y + 1)) / side;
    out.uv1 = glm::vec2(static_cast<float>(at.x + 1 + w), static_cast<float>(at.y + 1 + h)) / side;
    out.size = {w, h};
    return true;
}

void TextureAtlas::EndFrame() {
    if (!_pages.empty() && !_pages.front().spares.empty() &&
        _pages.front().sparesTop - _pages.front().bottom < KEPT_FREE / 2)
        _dropSpares = true;
    if (!_full && !_dropSpares) return;
    // Keep one page; the others go.
    for (std::size_t i = 1; i < _pages.size(); ++i) SDL_DestroyTexture(_pages[i].texture);
    _pages.resize(std::min<std::size_t>(_pages.size(), 1));
    for (Page& p : _pages) {
        p.spares.clear();
        p.sparesTop = PAGE_HEIGHT;
        if (_full) {
            p.shelves.clear();
            p.bottom = 0;
        }
    }
    (_full ? _emptiedAt : _sparesDroppedAt) = _placements;
    _emptyings += _full;
    _full = _dropSpares = false;
}

}  // namespace app
