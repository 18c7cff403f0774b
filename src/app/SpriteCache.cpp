#include "app/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {
namespace {
constexpr std::size_t BUDGET_BYTES = 96u << 20;  // textures kept before the oldest are freed
constexpr int GLOW_SIZE = 96;

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

std::string Key(const std::string& name, glm::ivec2 size) {
    return name + "@" + std::to_string(size.x) + "x" + std::to_string(size.y);
}
}  // namespace

SpriteCache::~SpriteCache() {
    for (auto& [k, e] : _entries) SDL_DestroyTexture(e.own);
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

const Picture& SpriteCache::Base(const std::string& name, glm::ivec2 size) {
    const std::string key = Key(name, size);
    auto it = _bases.find(key);
    if (it == _bases.end()) it = _bases.emplace(key, std::make_pair(DrawPicture(name, size.x, size.y), _frame)).first;
    it->second.second = _frame;
    return it->second.first;
}

bool SpriteCache::Find(const std::string& key, TextureRegion& out) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return false;
    if (!it->second.own && it->second.generation != _atlas.Generation()) {
        _entries.erase(it);  // its atlas page was emptied
        return false;
    }
    it->second.lastUsed = _frame;
    out = it->second.region;
    return true;
}

bool SpriteCache::Make(const std::string& key, const Picture& picture, TextureRegion& out) {
    // ARGB, as the window's surface is laid out: copies need no conversion.
    std::vector<std::uint32_t> px(picture.rgba.size());
    for (std::size_t i = 0; i < px.size(); ++i) {
        const std::uint32_t s = picture.rgba[i];
        px[i] = (s & 0xFF00FF00u) | ((s & 255u) << 16) | ((s >> 16) & 255u);
    }
    Entry e;
    e.lastUsed = _frame;
    if (_atlas.Place(px.data(), picture.width, picture.height, e.region)) {
        e.generation = _atlas.Generation();
    } else {
        e.own = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture.width,
                                  picture.height);
        if (!e.own) return false;
        SDL_UpdateTexture(e.own, nullptr, px.data(), picture.width * 4);
        SDL_SetTextureBlendMode(e.own, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.own, SDL_ScaleModeLinear);
        e.region = {e.own, {0.f, 0.f}, {1.f, 1.f}, {picture.width, picture.height}};
        e.bytes = px.size() * 4;
        _bytes += e.bytes;
    }
    out = e.region;
    _entries[key] = e;
    return true;
}

bool SpriteCache::Held(const std::string& key) {
    auto& [first, last] = _asked.try_emplace(key, _frame, _frame).first->second;
    if (last < _frame - 1) first = _frame;
    last = _frame;
    return first < _frame;
}

bool SpriteCache::Get(const std::string& name, glm::vec2 pixelSize, TextureRegion& out) {
    if (name.empty()) return false;
    const glm::ivec2 exact = glm::max(glm::ivec2(glm::round(glm::abs(pixelSize))), glm::ivec2(1));
    if (exact.x <= TextureAtlas::LARGEST && exact.y <= TextureAtlas::LARGEST) {
        const std::string key = Key(name, exact);
        if (Find(key, out) || (Held(key) && Make(key, Base(name, exact), out))) return true;
    }
    const glm::ivec2 size = TextureSize(pixelSize);
    const std::string key = Key(name, size);
    return Find(key, out) || Make(key, Base(name, size), out);
}

bool SpriteCache::White(TextureRegion& out) {
    static const Picture white{1, 1, {0xFFFFFFFFu}};
    return Find("~white", out) || Make("~white", white, out);
}

bool SpriteCache::Glow(TextureRegion& out) {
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
    return Find("~glow", out) || Make("~glow", base, out);
}

bool SpriteCache::Gradient(glm::ivec2 size, glm::vec4 top, glm::vec4 bottom, TextureRegion& out) {
    const auto colour = [](glm::vec4 c) {
        return static_cast<std::uint32_t>(Channel(c.r)) | (static_cast<std::uint32_t>(Channel(c.g)) << 8) |
               (static_cast<std::uint32_t>(Channel(c.b)) << 16) | 0xFF000000u;
    };
    const std::string key = "~gradient@" + std::to_string(size.x) + "x" + std::to_string(size.y) + "#" +
                            std::to_string(colour(top)) + "-" + std::to_string(colour(bottom));
    if (Find(key, out)) return true;
    Picture p{std::max(size.x, 1), std::max(size.y, 1), {}};
    p.rgba.resize(static_cast<std::size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        const glm::vec4 c = glm::mix(top, bottom, p.height > 1 ? static_cast<float>(y) / static_cast<float>(p.height - 1) : 0.f);
        std::fill(p.rgba.begin() + static_cast<std::ptrdiff_t>(y) * p.width,
                  p.rgba.begin() + static_cast<std::ptrdiff_t>(y + 1) * p.width, colour(c));
    }
    return Make(key, p, out);
}

void SpriteCache::EndFrame() {
    ++_frame;
    for (auto it = _bases.begin(); it != _bases.end();)
        it = (_frame - it->second.second > 600) ? _bases.erase(it) : std::next(it);
    for (auto it = _asked.begin(); it != _asked.end();)
        it = (it->second.second < _frame - 1) ? _asked.erase(it) : std::next(it);
    if (_bytes <= BUDGET_BYTES) return;
    // Free the least recently drawn own textures until well under the budget.
    std::vector<std::pair<long, std::string>> byAge;
    for (auto& [k, e] : _entries)
        if (e.own && e.lastUsed < _frame - 1) byAge.emplace_back(e.lastUsed, k);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [age, key] : byAge) {
        if (_bytes <= BUDGET_BYTES * 3 / 4) break;
        auto it = _entries.find(key);
        _bytes -= it->second.bytes;
        SDL_DestroyTexture(it->second.own);
        _entries.erase(it);
    }
}

}  // namespace app
