#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <unordered_map>
#include <string>
#include <vector>

#include "app/RichText.h"
#include "platform/presentation/TextLabel.h"

namespace app {

// Draws the game's text with the font shipped in assets/Fonts. Each piece of text is rendered
// once per size, weight and colour (its fade in 64 steps) and kept as a texture: the software
// renderer copies plain textures several times faster than tinted ones. Large sizes are
// rendered at stepped sizes and scaled, so a label growing in a tween does not render a new
// texture every frame. The least recently drawn textures are freed once there are many.
class TextRenderer {
public:
    struct Style {
        float pixelSize = 24.f;
        glm::vec4 color{1.f};
        bool bold = false;
        bool rich = true;
        engine::TextAlign align = engine::TextAlign::Center;
        bool shadow = true;  // a soft drop shadow under light text, for reading over the world
    };

    // Throws std::runtime_error naming the font file when a font cannot be opened.
    TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontsFolder);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws the text word-wrapped to the box's width and centred on the box vertically;
    // angle in degrees, counter-clockwise, about the box's centre. Returns the text's size.
    glm::vec2 Draw(const std::string& text, glm::vec2 center, glm::vec2 box, const Style& style,
                   float angleDegrees = 0.f);
    glm::vec2 Measure(const std::string& text, float wrapWidth, const Style& style);
    // Frees textures that have not been drawn for a while.
    void EndFrame();

private:
    struct Piece {
        std::string text;
        bool bold;
        std::optional<glm::vec4> color;
        float width;  // pixels at the requested size
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.f;
    };
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastUsed = 0;
    };
    TTF_Font* Font(bool bold, int size);
    int RenderSize(float pixelSize) const;
    std::vector<Line> Layout(const std::string& text, float wrapWidth, const Style& style, float& lineHeight);
    Cached* Texture(const std::string& text, bool bold, int size, glm::vec4 color);

    SDL_Renderer* _renderer;
    std::filesystem::path _regular, _bold;
    std::map<std::pair<bool, int>, TTF_Font*> _fonts;
    std::unordered_map<std::string, Cached> _textures;
    long _frame = 0;
};

}  // namespace app
