#include "app/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ColorBytes.h"

namespace app {
namespace {
constexpr std::size_t BUDGET_BYTES = 96u << 20;  // textures kept before the oldest are freed
constexpr int GLOW_SIZE = 96;
// Frames a picture keeps its size and tint before the tint is baked in: a tint that changes
// more slowly than a step of 1/255 a frame (a long fade) would otherwise bake a copy per step.
constexpr long TINT_HOLD_FRAMES = 8;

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
    if (!it->second.own && !_atlas.Holds(it->second.placed)) {
        _entries.erase(it);  // its atlas page was emptied
        return false;
    }
    it->second.lastUsed = _frame;
    out = it->second.region;
    return true;
}

bool SpriteCache::Make(const std::string& key, const Picture& picture, TextureRegion& out, bool spare) {
    // ARGB, as the window's surface is laid out: copies need no conversion.
    std::vector<std::uint32_t> px(picture.rgba.size());
    for (std::size_t i = 0; i < px.size(); ++i) {
        const std::uint32_t s = picture.rgba[i];
        px[i] = (s & 0xFF00FF00u) | ((s & 255u) << 16) | ((s >> 16) & 255u);
    }
    Entry e;
    e.lastUsed = _frame;
    if (!_atlas.Place(px.data(), picture.width, picture.height, e.region, e.placed, spare)) {
        if (spare) return false;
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

bool SpriteCache::Held(const std::string& key, long frames) {
    auto& [first, last] = _asked.try_emplace(key, _frame, _frame).first->second;
    if (last < _frame - 1) first = _frame;
    last = _frame;
    return first <= _frame - frames;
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

bool SpriteCache::Get(const std::string& name, glm::vec2 pixelSize, glm::vec4& tint, TextureRegion& out) {
    const glm::u8vec4 t{ColorByte(tint.r), ColorByte(tint.g), ColorByte(tint.b), ColorByte(tint.a)};
    const glm::ivec2 exact = glm::max(glm::ivec2(glm::round(glm::abs(pixelSize))), glm::ivec2(1));
    if (name.empty() || t == glm::u8vec4(255) || exact.x > TextureAtlas::LARGEST || exact.y > TextureAtlas::LARGEST)
        return Get(name, pixelSize, out);
    const std::string key = Key(name, exact) + "#" + std::to_string(t.r) + "," + std::to_string(t.g) + "," +
                            std::to_string(t.b) + "," + std::to_string(t.a);
    if (!Find(key, out)) {
        // A baked copy is a spare: drawn tinted, the picture looks the same.
        if (!Held(key, TINT_HOLD_FRAMES) || !_atlas.RoomToSpare(exact.x, exact.y)) return Get(name, pixelSize, out);
        // Multiplied as the renderer modulates a picture by its tint.
        Picture tinted = Base(name, exact);
        for (std::uint32_t& px : tinted.rgba) {
            std::uint32_t baked = 0;
            for (int c = 0; c < 4; ++c) baked |= (((px >> (8 * c)) & 255u) * t[c] / 255u) << (8 * c);
            px = baked;
        }
        if (!Make(key, tinted, out, true)) return Get(name, pixelSize, out);
    }
    tint = glm::vec4(1.f);
    return true;
}

bool SpriteCache::White(TextureRegion& out) {
    static const Picture white{1, 1, {0xFFFFFFFFu}};
    return Find("~white", out) || Make("~white", white, out);
}

float SpriteCache::GlowCoverage(float distance) {
    const float k = std::clamp(1.f - distance, 0.f, 1.f);
    return k * k * (0.6f + 0.4f * k);
}

std::optional<SpriteCache::GlowPiece> SpriteCache::Glow(float radius, glm::vec4 tint, bool additive) {
    const int diameter = static_cast<int>(std::lround(2.f * radius));
    const bool sharp = diameter >= 1 && diameter <= SHARP_GLOW;
    const int side = sharp ? diameter : GLOW_SIZE;
    const auto key = [](int across) { return "~glow@" + std::to_string(across); };
    const auto make = [&](int across, TextureRegion& out) {
        Picture p{across, across, std::vector<std::uint32_t>(static_cast<std::size_t>(across) * across)};
        const float half = static_cast<float>(across) * 0.5f;
        for (int y = 0; y < across; ++y)
            for (int x = 0; x < across; ++x) {
                const float d =
                    std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half) / half;
                p.rgba[static_cast<std::size_t>(y) * across + x] =
                    0x00FFFFFFu | (static_cast<std::uint32_t>(ColorByte(GlowCoverage(d))) << 24);
            }
        return Make(key(across), p, out);
    };
    if (_glowsThisFrame.size() <= static_cast<std::size_t>(side)) _glowsThisFrame.resize(side + 1);
    FoundGlow& found = _glowsThisFrame[side];
    TextureRegion& whole = found.region;
    const bool foundThisFrame = found.frame == _frame && found.emptyings == _atlas.Emptyings();
    if (!foundThisFrame && !Find(key(side), whole)) {
        if (!sharp) {
            if (!make(side, whole)) return std::nullopt;
        } else {
            // Every sharp size at once, the largest first, so they share a few shelves of the
            // atlas (one by one as a glow grows, each would start a shelf of its own).
            for (int across = SHARP_GLOW; across >= 1; --across) {
                TextureRegion other;
                TextureRegion& out = across == side ? whole : other;
                if (!Find(key(across), out) && !make(across, out)) return std::nullopt;
            }
        }
    }
    found.frame = _frame;
    found.emptyings = _atlas.Emptyings();
    // A texel changes nothing once its alpha times the tint's alpha rounds to nothing, or,
    // added, once that times the brightest channel does: the renderer multiplies in 8 bits.
    const float alpha = static_cast<float>(ColorByte(tint.a)) / 255.f;
    const float brightest = static_cast<float>(ColorByte(std::max({tint.r, tint.g, tint.b}))) / 255.f;
    const auto changesNothing = [&](int coverage) {
        const float a = (static_cast<float>(coverage) + 1.f) * alpha;  // one step to spare
        return a < 0.5f || (additive && (a + 0.5f) * brightest < 0.5f);
    };
    // The texels that change nothing are those up to some coverage (the test only grows with
    // it), so the reach depends on the tint only through that coverage: found once for each.
    int faintest = -1, stronger = 256;  // changes nothing up to `faintest`, something from `stronger`
    while (stronger - faintest > 1) {
        const int mid = (faintest + stronger) / 2;
        (changesNothing(mid) ? faintest : stronger) = mid;
    }
    float& reach = _glowReach[static_cast<std::size_t>(faintest + 1)];  // in radii: from there out, nothing
    if (reach == 0.f) {
        float lo = 0.f;
        reach = 1.f;
        for (int i = 0; i < 16; ++i) {
            const float mid = 0.5f * (lo + reach);
            (ColorByte(GlowCoverage(mid)) <= faintest ? reach : lo) = mid;
        }
    }
    // Texels whose centres all lie beyond the reach are cut off each side.
    const float half = static_cast<float>(side) * 0.5f;
    const int cut = std::clamp(static_cast<int>(std::floor(half * (1.f - reach) - 0.5f)), 0, side / 2 - 1);
    const float kept = 1.f - 2.f * static_cast<float>(cut) / static_cast<float>(side);
    GlowPiece piece{whole, sharp ? glm::vec2(side - 2 * cut) : glm::vec2(2.f * radius * kept)};
    piece.region.size = glm::ivec2(side - 2 * cut);
    // On whole texels of its texture, as the software renderer finds a picture's rectangle.
    const glm::vec2 texture = glm::round(glm::vec2(whole.size) / (whole.uv1 - whole.uv0));
    const glm::vec2 first = glm::round(whole.uv0 * texture);
    piece.region.uv0 = (first + static_cast<float>(cut)) / texture;
    piece.region.uv1 = (first + static_cast<float>(side - cut)) / texture;
    return piece;
}

bool SpriteCache::Gradient(glm::ivec2 size, glm::vec4 top, glm::vec4 bottom, TextureRegion& out) {
    const auto colour = [](glm::vec4 c) {
        return static_cast<std::uint32_t>(ColorByte(c.r)) | (static_cast<std::uint32_t>(ColorByte(c.g)) << 8) |
               (static_cast<std::uint32_t>(ColorByte(c.b)) << 16) | 0xFF000000u;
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
