#pragma once

// A software renderer drawing into a surface whose pixels are read back, for tests that compare
// two ways of drawing the same thing.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/DrawList.h"
#include "app/TextureAtlas.h"

namespace app_testing {

inline constexpr int W = 320, H = 140;
inline constexpr SDL_Color BACKGROUND{40, 90, 140, 255};

// The pictures' atlas comes with it.
class Canvas {
public:
    Canvas() {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        _atlas = std::make_unique<app::TextureAtlas>(_renderer);
    }
    ~Canvas() {
        _atlas.reset();
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }
    SDL_Renderer* Renderer() const { return _renderer; }
    app::TextureAtlas& Atlas() { return *_atlas; }

    // Draws the list over the background; returns the pixels.
    std::vector<Uint32> Draw(app::DrawList& list, SDL_Color background = BACKGROUND) {
        SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, 255);
        SDL_RenderClear(_renderer);
        list.Submit(_renderer);
        SDL_RenderFlush(_renderer);
        const auto* p = static_cast<const Uint32*>(_surface->pixels);
        return {p, p + W * H};
    }

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<app::TextureAtlas> _atlas;
};

struct Difference {
    double mean = 0.0;  // per channel, in 1/255
    int largest = 0;
    double overQuarter = 0.0;  // share of pixels off by more than 64 in a channel
};

inline Difference Compare(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    Difference d;
    long sum = 0, over = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int worst = 0;
        for (int c = 0; c < 24; c += 8) {
            const int e = std::abs(static_cast<int>((a[i] >> c) & 255u) - static_cast<int>((b[i] >> c) & 255u));
            sum += e;
            worst = std::max(worst, e);
        }
        d.largest = std::max(d.largest, worst);
        over += worst > 64;
    }
    d.mean = static_cast<double>(sum) / static_cast<double>(a.size() * 3);
    d.overQuarter = static_cast<double>(over) / static_cast<double>(a.size());
    return d;
}

}  // namespace app_testing
