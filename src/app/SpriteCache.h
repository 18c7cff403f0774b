#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <map>
#include <string>

namespace app {

// Textures of the game's pictures (SpriteArt), made on first use per name and size. Sizes are
// stepped (the picture's aspect kept) so a picture growing in a tween reuses a few textures.
class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A texture for drawing the named picture at about this pixel size, or null.
    SDL_Texture* Get(const std::string& name, glm::vec2 pixelSize);
    // Frees textures that have not been drawn for a while.
    void EndFrame();
    // The stepped texture size used for a drawn size (also for tests of the stepping).
    static glm::ivec2 TextureSize(glm::vec2 pixelSize);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    SDL_Renderer* _renderer;
    std::map<std::string, Entry> _entries;
    long _frame = 0;
};

}  // namespace app
