#include "app/SpriteCache.h"

#include <algorithm>
#include <cmath>

#include "app/SpriteArt.h"

namespace app {

SpriteCache::~SpriteCache() {
    for (auto& [k, e] : _entries) SDL_DestroyTexture(e.texture);
}

glm::ivec2 SpriteCache::TextureSize(glm::vec2 px) {
    static const int ladder[] = {16, 24, 32, 48, 64, 96, 128, 160, 192, 256, 320, 384, 512, 640, 768, 1024};
    const float w = std::max(std::abs(px.x), 1.f), h = std::max(std::abs(px.y), 1.f);
    const float longest = std::max(w, h);
    int side = 1024;
    for (int step : ladder)
        if (static_cast<float>(step) >= longest) {
            side = step;
            break;
        }
    const float k = static_cast<float>(side) / longest;
    return {std::clamp(static_cast<int>(std::lround(w * k)), 1, 1024), std::clamp(static_cast<int>(std::lround(h * k)), 1, 1024)};
}

SDL_Texture* SpriteCache::Get(const std::string& name, glm::vec2 pixelSize) {
    if (name.empty()) return nullptr;
    const glm::ivec2 size = TextureSize(pixelSize);
    const std::string key = name + "@" + std::to_string(size.x) + "x" + std::to_string(size.y);
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        const Picture p = DrawPicture(name, size.x, size.y);
        SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, p.rgba.data(), p.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        it = _entries.emplace(key, Entry{t, 0}).first;
    }
    it->second.lastUsed = _frame;
    return it->second.texture;
}

void SpriteCache::EndFrame() {
    ++_frame;
    if (_entries.size() < 192) return;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (_frame - it->second.lastUsed > 120) {
            SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app
