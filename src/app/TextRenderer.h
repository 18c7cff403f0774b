#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/DrawList.h"
#include "app/RichText.h"
#include "app/TextureAtlas.h"
#include "platform/presentation/TextLabel.h"

namespace app {

// Draws the game's text with the font shipped in assets/Fonts. Each piece of text is rendered
// once per size and weight, in white, into the shared atlas (or a texture of its own when it
// is very long); its colour and fade come from the vertex colour. Small text is set at whole
// pixel sizes and drawn unscaled; large sizes are rendered at stepped sizes and scaled, so a
// label growing in a tween does not render a new texture every frame. A text's layout is kept
// while it is drawn frame after frame. A shadow and an outline (the letters' shape spread in
// eight directions) are textures of their own in their own colour, each drawn in one piece. The least recently drawn
// textures are freed once there are many.
class TextRenderer {
public:
    struct Style {
        float pixelSize = 24.f;
        glm::vec4 color{1.f};
        bool bold = false;
        bool rich = true;
        engine::TextAlign align = engine::TextAlign::Center;
        bool shadow = true;  // a soft drop shadow under light text, for reading over the world
        bool outline = false;  // a dark rim round the letters, for reading over anything
    };
    static constexpr glm::vec3 OUTLINE_COLOR{0.06f, 0.03f, 0.12f};
    static constexpr glm::vec4 SHADOW_COLOR{0.08f, 0.04f, 0.16f, 0.5f};

    // Throws std::runtime_error naming the font file when a font cannot be opened.
    TextRenderer(SDL_Renderer* renderer, TextureAtlas& atlas, const std::filesystem::path& fontsFolder);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws the text word-wrapped to the box's width and centred on the box vertically;
    // angle in degrees, counter-clockwise, about the box's centre. Returns the text's size.
    glm::vec2 Draw(DrawList& list, const std::string& text, glm::vec2 center, glm::vec2 box, const Style& style,
                   float angleDegrees = 0.f);
    glm::vec2 Measure(const std::string& text, float wrapWidth, const Style& style);
    // Frees textures that have not been drawn for a while.
    void EndFrame();
    // White where eight copies of the letters (ARGB, w x h), each moved `reach` pixels in one
    // of eight directions, would cover when drawn over one another; `margin` pixels of room
    // round it.
    static std::vector<std::uint32_t> Outline(const std::vector<std::uint32_t>& letters, int w, int h, float reach,
                                              int margin);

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
        TextureRegion region;
        std::uint64_t placed = 0;      // in the atlas, for a region placed in it
        SDL_Texture* own = nullptr;    // or a texture of its own
        long lastUsed = 0;
        int margin = 0;  // pixels of room round the text (an outline's)
    };
    // A weight's font set to the size: of its faces, the one at that size, or the one used
    // longest ago set to it. A face opened anew redoes the hinter's and the shaper's set-up
    // (several times a size change's cost), and each change of size empties that face's
    // glyphs, so a few faces per weight serve text at several sizes in one frame.
    TTF_Font* Font(bool bold, int size);
    int LineSkip(bool bold, int size);
    int RenderSize(float pixelSize) const;
    struct Laid {
        std::vector<Line> lines;
        float lineHeight = 0.f;
        long lastUsed = 0;
    };
    // The text's lines at the style's size (as it is drawn: see DrawnSize), wrapped at the width.
    const Laid& Layout(const std::string& text, float wrapWidth, const Style& style);
    std::vector<Line> Lay(const std::string& text, float wrapWidth, const Style& style, float& lineHeight);
    // A piece's width in pixels at a render size, measured once: text growing in a tween is
    // laid again each frame at a new size, but from a few render sizes.
    int Width(const std::string& text, bool bold, int size);
    static constexpr std::size_t MAX_WIDTHS = 4096;
    // What a text texture holds: the letters in white, to be tinted, or their shadow or their
    // outline (reaching `reach` quarters of a texture pixel) in its own colour.
    struct Look {
        enum Kind { LETTERS, SHADOW, OUTLINE } kind = LETTERS;
        int reach = 0;
    };
    const Cached* Texture(const std::string& text, bool bold, int size, Look look);
    // A text's letters in white, rows packed. The last text rendered is kept: its outline is
    // made just before its letters, its shadow just after.
    struct Rendered {
        std::string text;
        bool bold = false;
        int size = 0;
        int w = 0, h = 0;
        std::vector<std::uint32_t> px;
    };
    const Rendered* Render(const std::string& text, bool bold, int size);

    SDL_Renderer* _renderer;
    TextureAtlas& _atlas;
    struct FontCloser {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    struct Face {
        std::unique_ptr<TTF_Font, FontCloser> font;
        int size = 0;
        long lastUsed = 0;
    };
    static constexpr int FACES_PER_WEIGHT = 3;
    std::vector<char> _fontFiles[2];  // regular and bold, read once: the faces are opened from them
    Face _faces[2][FACES_PER_WEIGHT];
    long _fontUses = 0;
    std::map<std::pair<bool, int>, int> _lineSkips;
    std::unordered_map<std::string, Cached> _textures;
    std::unordered_map<std::string, Laid> _layouts;
    std::unordered_map<std::string, int> _widths;
    Rendered _rendered;
    long _frame = 0;
};

}  // namespace app
