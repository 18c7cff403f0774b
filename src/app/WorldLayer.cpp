#include "app/WorldLayer.h"

#include <algorithm>
#include <functional>

namespace app {
namespace {
// The layer grows to take in pieces that have stopped only after they stood still this many
// frames in a row, so a piece that pauses now and then does not draw the layer again each time.
constexpr int GROW_AFTER_FRAMES = 30;

bool ByShape(const WorldPiece& a, const WorldPiece& b) { return std::less<>()(a.shape, b.shape); }
}  // namespace

bool WorldLayer::View::operator==(const View& o) const {
    return pose.position == o.pose.position && pose.rotation == o.pose.rotation &&
           pose.fieldOfView == o.pose.fieldOfView && size == o.size && skyTop == o.skyTop && skyBottom == o.skyBottom;
}

WorldLayer::~WorldLayer() {
    if (_texture) SDL_DestroyTexture(_texture);
}

void WorldLayer::Split(const std::vector<ScreenBox>& bounds, const std::vector<bool>& wanted, std::vector<bool>& held) {
    held.assign(bounds.size(), false);
    _over.clear();
    ScreenBox all{glm::vec2(0.f), glm::vec2(0.f)};  // round every box in _over
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const ScreenBox& box = bounds[i];
        held[i] = wanted[i] &&
                  (_over.empty() || !box.Overlaps(all) ||
                   std::none_of(_over.begin(), _over.end(), [&](const ScreenBox& o) { return box.Overlaps(o); }));
        if (held[i]) continue;
        all = _over.empty() ? box : ScreenBox{glm::min(all.low, box.low), glm::max(all.high, box.high)};
        _over.push_back(box);
    }
}

const WorldLayer::Plan& WorldLayer::Prepare(const View& view, const std::vector<WorldPiece>& pieces,
                                            const std::vector<ScreenBox>& bounds) {
    const bool viewStill = _seenLast && view == _lastView;
    // A piece stands still when it is as it was last frame (found by its shape: mostly in the
    // same place in the order, else searched for among last frame's sorted by shape).
    _still.assign(pieces.size(), false);
    bool sorted = false;
    for (std::size_t i = 0; viewStill && i < pieces.size(); ++i) {
        if (i < _last.size() && _last[i].shape == pieces[i].shape) {
            _still[i] = _last[i] == pieces[i];
            continue;
        }
        if (!sorted) {
            _lastByShape = _last;
            std::sort(_lastByShape.begin(), _lastByShape.end(), ByShape);
            sorted = true;
        }
        const auto at = std::lower_bound(_lastByShape.begin(), _lastByShape.end(), pieces[i], ByShape);
        _still[i] = at != _lastByShape.end() && *at == pieces[i];
    }
    _seenLast = true;
    _lastView = view;
    _last = pieces;
    _plan = {};
    if (!viewStill || !SDL_RenderTargetSupported(_renderer)) {
        _valid = false;
        return _plan;
    }
    Split(bounds, _still, _could);
    const auto count = [](const std::vector<bool>& marks) { return std::count(marks.begin(), marks.end(), true); };
    if (_valid && view == _heldView) {
        // The picture still stands for its pieces when they all come in the same order,
        // unchanged, and none of them could overlap a piece drawn over the copy before it.
        _wanted.assign(pieces.size(), false);
        std::size_t found = 0;
        for (std::size_t i = 0; i < pieces.size() && found < _held.size(); ++i)
            if (pieces[i] == _held[found]) {
                _wanted[i] = true;
                ++found;
            }
        Split(bounds, _wanted, _plan.held);
        if (found == _held.size() && _plan.held == _wanted) {
            _moreStill = count(_could) > count(_wanted) ? _moreStill + 1 : 0;
            _plan.use = true;
            if (_moreStill < GROW_AFTER_FRAMES) return _plan;
        }
    }
    _moreStill = 0;
    _valid = false;
    _heldView = view;
    _held.clear();
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (_could[i]) _held.push_back(pieces[i]);
    _plan = {true, true, _could};
    return _plan;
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
