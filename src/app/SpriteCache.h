#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <unordered_map>

#include "app/SpriteArt.h"

namespace app {

// Textures of the game's pictures (SpriteArt), made on first use per name, size and colour.
// The colour (and the fade, in 64 steps) is baked into the texture: the software renderer
// copies plain textures several times faster than tinted ones. Sizes are stepped (the
// picture's aspect kept) so a picture growing in a tween reuses a few textures. The least
// recently drawn textures are freed once there are many.
class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A texture of the named picture for drawing at about this pixel size, tinted, or null.
    SDL_Texture* Get(const std::string& name, glm::vec2 pixelSize, glm::vec4 color);
    // A soft round glow, full at the middle and gone at the rim, in the colour; added to
    // what is under it (light) or laid over it (smoke).
    SDL_Texture* Glow(glm::vec4 color, bool additive = true);
    // A vertical gradient of the size, top to bottom.
    SDL_Texture* Gradient(glm::ivec2 size, glm::vec4 top, glm::vec4 bottom);
    // Frees what has not been drawn for a while.
    void EndFrame();

    // The stepped texture size used for a drawn size (also for tests of the stepping).
    static glm::ivec2 TextureSize(glm::vec2 pixelSize);
    // The tint as stored: 8 bits a colour channel, the alpha in 64 steps.
    static std::uint32_t TintKey(glm::vec4 color);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
        std::size_t bytes = 0;
    };
    SDL_Texture* Make(const std::string& key, const Picture& base, std::uint32_t tint, SDL_BlendMode mode);
    const Picture& Base(const std::string& name, glm::ivec2 size);

    SDL_Renderer* _renderer;
    std::unordered_map<std::string, Entry> _entries;
    std::map<std::string, std::pair<Picture, long>> _bases;
    std::size_t _bytes = 0;
    long _frame = 0;
};

}  // namespace app
