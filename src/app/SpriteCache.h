#pragma once

#include <SDL.h>

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/SpriteArt.h"
#include "app/TextureAtlas.h"

namespace app {

// The game's pictures (SpriteArt), drawn on first use per name and size into the shared atlas
// (the largest get a texture of their own). They are white where the art is plain: the tint
// comes from the vertex colour, so a fading or tinted picture needs no texture of its own.
// A picture drawn at the same size two frames in a row is made at that very size, so it is
// copied without scaling (sharper, and on the software renderer a third of the work); while its
// size changes every frame (in a tween) it is drawn from stepped sizes (the picture's aspect
// kept), so a growing picture reuses a few. A picture that keeps its size and tint for a few
// frames gets a copy with the tint baked in, drawn untinted: the software renderer blends an
// untinted picture several times faster than a tinted one. The least recently drawn own
// textures are freed once there are many.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, TextureAtlas& atlas) : _renderer(renderer), _atlas(atlas) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The named picture for drawing at about this pixel size (at exactly it, rounded, once the
    // size has held for a frame); false when there is none.
    bool Get(const std::string& name, glm::vec2 pixelSize, TextureRegion& out);
    // The same for a picture drawn with a tint (its colour and fade): once both have held for
    // a few frames, the region holds the tinted picture and the tint becomes white.
    bool Get(const std::string& name, glm::vec2 pixelSize, glm::vec4& tint, TextureRegion& out);
    // One white pixel, for untextured shapes drawn beside pictures.
    bool White(TextureRegion& out);
    // A soft round glow in white, full at the middle and gone at the rim, to be drawn `extent`
    // pixels wide about its centre with the tint, added or blended. Up to SHARP_GLOW pixels
    // across it is made at the whole diameter nearest the radius and drawn unscaled; larger ones
    // are scaled from one picture. Its faint rim is left out as far as the tint, at 8 bits a
    // channel, would change no pixel there.
    struct GlowPiece {
        TextureRegion region;
        glm::vec2 extent;
    };
    std::optional<GlowPiece> Glow(float radius, glm::vec4 tint, bool additive);
    static constexpr int SHARP_GLOW = 64;
    // The glow's coverage at a distance from its centre, in radii (1 at the middle, 0 from the rim out).
    static float GlowCoverage(float distance);
    // A vertical gradient of the size, top to bottom, opaque.
    bool Gradient(glm::ivec2 size, glm::vec4 top, glm::vec4 bottom, TextureRegion& out);
    // Frees what has not been drawn for a while.
    void EndFrame();
    // The atlas the pictures go in.
    TextureAtlas& Atlas() const { return _atlas; }

    // The stepped texture size used for a drawn size (also for tests of the stepping).
    static glm::ivec2 TextureSize(glm::vec2 pixelSize);

private:
    struct Entry {
        TextureRegion region;
        std::uint64_t placed = 0;      // in the atlas, for a region placed in it
        SDL_Texture* own = nullptr;    // or a texture of its own
        long lastUsed = 0;
        std::size_t bytes = 0;
    };
    bool Find(const std::string& key, TextureRegion& out);
    // Whether the picture under this key has been asked for in each of the last `frames` frames
    // before this one too.
    bool Held(const std::string& key, long frames = 1);
    // A spare goes only in the atlas's spare room (nowhere, if there is none).
    bool Make(const std::string& key, const Picture& picture, TextureRegion& out, bool spare = false);
    const Picture& Base(const std::string& name, glm::ivec2 size);

    SDL_Renderer* _renderer;
    TextureAtlas& _atlas;
    std::unordered_map<std::string, Entry> _entries;
    std::map<std::string, std::pair<Picture, long>> _bases;
    std::unordered_map<std::string, std::pair<long, long>> _asked;  // key: first and last frame asked for
    // Glows are asked for by the hundred a frame at a few sizes: the region found for each side
    // this frame, kept while the atlas is not emptied (it is, at most, between frames).
    struct FoundGlow {
        long frame = -1;
        int emptyings = 0;
        TextureRegion region;
    };
    std::vector<FoundGlow> _glowsThisFrame;
    // How far out a glow changes something (in radii, never 0 once found), by the strongest
    // coverage that changes nothing under its tint (-1 to 255, shifted by one).
    std::array<float, 257> _glowReach{};
    std::size_t _bytes = 0;
    long _frame = 0;
};

}  // namespace app
