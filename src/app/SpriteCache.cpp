#include "app/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {
namespace {
constexpr std::size_t BUDGET_BYTES = 96u << 20;  // textures kept before the oldest are freed
constexpr int GLOW_SIZE = 96;

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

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

std::uint32_t SpriteCache::TintKey(glm::vec4 c) {
    const std::uint32_t a = static_cast<std::uint32_t>(std::lround(std::clamp(c.a, 0.f, 1.f) * 63.f));
    return static_cast<std::uint32_t>(Channel(c.r)) | (static_cast<std::uint32_t>(Channel(c.g)) << 8) |
           (static_cast<std::uint32_t>(Channel(c.b)) << 16) | (a << 24);
}

const Picture& SpriteCache::Base(const std::string& name, glm::ivec2 size) {
    const std::string key = name + "@" + std::to_string(size.x) + "x" + std::to_string(size.y);
    auto it = _bases.find(key);
    if (it == _bases.end()) it = _bases.emplace(key, std::make_pair(DrawPicture(name, size.x, size.y), _frame)).first;
    it->second.second = _frame;
    return it->second.first;
}

SDL_Texture* SpriteCache::Make(const std::string& key, const Picture& base, std::uint32_t tint, SDL_BlendMode mode) {
    auto it = _entries.find(key);
    if (it != _entries.end()) {
        it->second.lastUsed = _frame;
        return it->second.texture;
    }
    // Tinted pixels, ARGB as the window's surface is laid out: copies need no conversion.
    const float r = static_cast<float>(tint & 255u) / 255.f, g = static_cast<float>((tint >> 8) & 255u) / 255.f,
                b = static_cast<float>((tint >> 16) & 255u) / 255.f, a = static_cast<float>(tint >> 24) / 63.f;
    std::vector<std::uint32_t> px(base.rgba.size());
    for (std::size_t i = 0; i < px.size(); ++i) {
        const std::uint32_t s = base.rgba[i];
        const auto mul = [](std::uint32_t v, float k) { return static_cast<std::uint32_t>(static_cast<float>(v) * k + 0.5f); };
        px[i] = (mul(s >> 24, a) << 24) | (mul(s & 255u, r) << 16) | (mul((s >> 8) & 255u, g) << 8) | mul((s >> 16) & 255u, b);
    }
    SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, base.width, base.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, px.data(), base.width * 4);
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    const std::size_t bytes = px.size() * 4;
    _entries.emplace(key, Entry{t, _frame, bytes});
    _bytes += bytes;
    return t;
}

SDL_Texture* SpriteCache::Get(const std::string& name, glm::vec2 pixelSize, glm::vec4 color) {
    if (name.empty()) return nullptr;
    const glm::ivec2 size = TextureSize(pixelSize);
    const std::uint32_t tint = TintKey(color);
    if ((tint >> 24) == 0) return nullptr;
    const std::string key = name + "@" + std::to_string(size.x) + "x" + std::to_string(size.y) + "#" + std::to_string(tint);
    if (auto it = _entries.find(key); it != _entries.end()) {
        it->second.lastUsed = _frame;
        return it->second.texture;
    }
    return Make(key, Base(name, size), tint, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SpriteCache::Glow(glm::vec4 color, bool additive) {
    // Coarser steps than pictures: glows fade every frame.
    glm::vec4 q = glm::round(color * glm::vec4(31.f, 31.f, 31.f, 31.f)) / 31.f;
    const std::uint32_t tint = TintKey(q);
    if ((tint >> 24) == 0) return nullptr;
    const std::string key = (additive ? "~glow#" : "~puff#") + std::to_string(tint);
    if (auto it = _entries.find(key); it != _entries.end()) {
        it->second.lastUsed = _frame;
        return it->second.texture;
    }
    static const Picture base = [] {
        Picture p{GLOW_SIZE, GLOW_SIZE, std::vector<std::uint32_t>(GLOW_SIZE * GLOW_SIZE)};
        for (int y = 0; y < GLOW_SIZE; ++y)
            for (int x = 0; x < GLOW_SIZE; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - GLOW_SIZE * 0.5f, static_cast<float>(y) + 0.5f - GLOW_SIZE * 0.5f) /
                                (GLOW_SIZE * 0.5f);
                const float k = std::clamp(1.f - d, 0.f, 1.f);
                const float a = k * k * (0.6f + 0.4f * k);
                p.rgba[static_cast<std::size_t>(y) * GLOW_SIZE + x] = 0x00FFFFFFu | (static_cast<std::uint32_t>(a * 255.f + 0.5f) << 24);
            }
        return p;
    }();
    return Make(key, base, tint, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

SDL_Texture* SpriteCache::Gradient(glm::ivec2 size, glm::vec4 top, glm::vec4 bottom) {
    const std::string key = "~gradient@" + std::to_string(size.x) + "x" + std::to_string(size.y) + "#" +
                            std::to_string(TintKey(top)) + "-" + std::to_string(TintKey(bottom));
    if (auto it = _entries.find(key); it != _entries.end()) {
        it->second.lastUsed = _frame;
        return it->second.texture;
    }
    Picture p{std::max(size.x, 1), std::max(size.y, 1), {}};
    p.rgba.resize(static_cast<std::size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        const glm::vec4 c = glm::mix(top, bottom, p.height > 1 ? static_cast<float>(y) / static_cast<float>(p.height - 1) : 0.f);
        const std::uint32_t v = static_cast<std::uint32_t>(Channel(c.r)) | (static_cast<std::uint32_t>(Channel(c.g)) << 8) |
                                (static_cast<std::uint32_t>(Channel(c.b)) << 16) | 0xFF000000u;
        std::fill(p.rgba.begin() + static_cast<std::ptrdiff_t>(y) * p.width, p.rgba.begin() + static_cast<std::ptrdiff_t>(y + 1) * p.width, v);
    }
    return Make(key, p, TintKey(glm::vec4(1.f)), SDL_BLENDMODE_NONE);
}

void SpriteCache::EndFrame() {
    ++_frame;
    for (auto it = _bases.begin(); it != _bases.end();)
        it = (_frame - it->second.second > 600) ? _bases.erase(it) : std::next(it);
    if (_bytes <= BUDGET_BYTES) return;
    // Free the least recently drawn until well under the budget.
    std::vector<std::pair<long, std::string>> byAge;
    for (auto& [k, e] : _entries)
        if (e.lastUsed < _frame - 1) byAge.emplace_back(e.lastUsed, k);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [age, key] : byAge) {
        if (_bytes <= BUDGET_BYTES * 3 / 4) break;
        auto it = _entries.find(key);
        _bytes -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        _entries.erase(it);
    }
}

}  // namespace app
