#include "app/WorldLayer.h"

#include <algorithm>

namespace app {
namespace {
// The layer grows to take in pieces that have stopped only after they stood still this many
// frames in a row, so a piece that pauses now and then does not draw the layer again each time.
constexpr int GROW_AFTER_FRAMES = 30;

// How many leading pieces two drawing orders share.
std::size_t SharedStart(const std::vector<WorldPiece>& a, const std::vector<WorldPiece>& b) {
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}
}  // namespace

bool WorldLayer::View::operator==(const View& o) const {
    return pose.position == o.pose.position && pose.rotation == o.pose.rotation &&
           pose.fieldOfView == o.pose.fieldOfView && size == o.size && skyTop == o.skyTop && skyBottom == o.skyBottom;
}

WorldLayer::~WorldLayer() {
    if (_texture) SDL_DestroyTexture(_texture);
}

WorldLayer::Plan WorldLayer::Prepare(const View& view, const std::vector<WorldPiece>& pieces) {
    const bool viewStill = _seenLast && view == _lastView;
    const std::size_t still = viewStill ? SharedStart(pieces, _last) : 0;
    _seenLast = true;
    _lastView = view;
    _last = pieces;
    if (!viewStill || !SDL_RenderTargetSupported(_renderer)) {
        _valid = false;
        return {};
    }
    const bool heldUnchanged = _valid && view == _heldView && _held.size() <= pieces.size() &&
                               std::equal(_held.begin(), _held.end(), pieces.begin());
    if (heldUnchanged) {
        _moreStill = still > _held.size() ? _moreStill + 1 : 0;
        if (_moreStill < GROW_AFTER_FRAMES) return {true, false, _held.size()};
    }
    _moreStill = 0;
    _valid = false;
    _heldView = view;
    _held.assign(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(still));
    return {true, true, still};
}

bool WorldLayer::EnsureTexture(glm::ivec2 size) {
    if (_texture && _textureSize == size) return true;
    if (_texture) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    _textureSize = glm::ivec2(0);
    // In the window's own format the software renderer copies the layer row by row, unconverted.
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (SDL_Window* window = SDL_RenderGetWindow(_renderer)) format = SDL_GetWindowPixelFormat(window);
    if (format != SDL_PIXELFORMAT_UNKNOWN)
        _texture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!_texture)
        _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!_texture) return false;
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_texture, SDL_ScaleModeNearest);
    _textureSize = size;
    return true;
}

int WorldLayer::Redraw(DrawList& list) {
    SDL_Texture* screen = SDL_GetRenderTarget(_renderer);
    if (!EnsureTexture(_heldView.size) || SDL_SetRenderTarget(_renderer, _texture) != 0) {
        list.Clear();
        return -1;
    }
    const int calls = list.Submit(_renderer);
    SDL_SetRenderTarget(_renderer, screen);
    _valid = true;
    ++_redraws;
    return calls;
}

}  // namespace app
