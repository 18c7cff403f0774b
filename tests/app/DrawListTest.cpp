// The frame's vertex stream: one geometry call per run of the same material, in the order drawn.
#include <gtest/gtest.h>

#include <vector>

#include "app/DrawList.h"

namespace {
using app::DrawList;
using app::TextureRegion;
using app::TriangleBatch;

// A software renderer on a small surface: the pixels can be read straight back.
struct Canvas {
    // Members are initialised in the order declared, so the surface has to stand before the
    // renderer that draws on it. The destructor goes the other way round.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Stepping by the width is right only while rows have no padding, as with 8 pixels of 4 bytes.
    // At(1, 6) reads element 49.
    Uint32 At(int x, int y) const { return static_cast<const Uint32*>(surface->pixels)[y * surface->w + x]; }
};

// AddRect wants the middle, so the corner is moved by half the size: from (4, 0) with size (4, 4)
// the middle is (6, 2).
TriangleBatch Square(glm::vec2 from, glm::vec2 size, glm::vec4 color) {
    TriangleBatch b;
    b.AddRect(from + size * 0.5f, size, 0.f, color);
    return b;
}
}  // namespace

TEST(DrawListTest, PiecesJoinWhileTheirMaterialStaysTheSame) {
    SDL_Texture* page = reinterpret_cast<SDL_Texture*>(0x1);  // only compared, never drawn here
    SDL_Texture* other = reinterpret_cast<SDL_Texture*>(0x2);
    // A tiny spot on the same page as the pictures. Handed to SetWhite, it lets a shape without a
    // texture join a run of that page.
    const TextureRegion white{page, {0.f, 0.f}, {0.001f, 0.001f}, {1, 1}};
    const TextureRegion picture{page, {0.1f, 0.1f}, {0.2f, 0.2f}, {32, 32}};
    const TextureRegion elsewhere{other, {0.f, 0.f}, {1.f, 1.f}, {600, 600}};
    const TriangleBatch shape = Square({0, 0}, {4, 4}, glm::vec4(1.f));
    enum Piece { PICTURE, SHAPE, SOLID, LIGHT, ELSEWHERE };
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        // The runs expected: a picture, two lights and a picture make three, since the blend mode
        // changes twice and the lights share one.
        int calls;
    } cases[] = {
        {"pictures and text of one page", {PICTURE, PICTURE, PICTURE}, 1},
        {"shapes between pictures join them through the white texel", {PICTURE, SHAPE, PICTURE, SHAPE}, 1},
        {"solids without blending keep to themselves", {SOLID, SOLID, PICTURE}, 2},
        {"a change of blend mode starts a call", {PICTURE, LIGHT, LIGHT, PICTURE}, 3},
        {"a picture with a texture of its own", {PICTURE, ELSEWHERE, PICTURE}, 3},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.SetWhite(white);
        // RunCount is read without submitting, which is what allows the made-up texture pointers.
        for (Piece p : c.pieces) {
            switch (p) {
                case PICTURE:
                    list.AddRect({0, 0}, {4, 4}, picture, glm::vec4(1.f));
                    break;
                case SHAPE:
                    list.Add(shape, {nullptr, SDL_BLENDMODE_BLEND});
                    break;
                case SOLID:
                    list.Add(shape, {nullptr, SDL_BLENDMODE_NONE}, false);
                    break;
                case LIGHT:
                    list.AddRect({0, 0}, {4, 4}, picture, glm::vec4(1.f), SDL_BLENDMODE_ADD);
                    break;
                case ELSEWHERE:
                    list.AddRect({0, 0}, {4, 4}, elsewhere, glm::vec4(1.f));
                    break;
            }
        }
        EXPECT_EQ(list.RunCount(), c.calls) << c.what;
    }
}

TEST(DrawListTest, SubmitDrawsEveryRunInTheOrderAddedWithOneCallEach) {
    Canvas canvas;
    ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
    DrawList list;
    // The order shows in the pixels: blue must cover the red on the left, and green must blend
    // with the red already there. The first two share a material and the third does not, hence two
    // calls.
    list.Add(Square({0, 0}, {8, 8}, {1, 0, 0, 1}), {nullptr, SDL_BLENDMODE_NONE}, false);      // red everywhere
    list.Add(Square({0, 0}, {4, 8}, {0, 0, 1, 1}), {nullptr, SDL_BLENDMODE_NONE}, false);      // blue on the left
    list.Add(Square({4, 0}, {4, 4}, {0, 1, 0, 0.5f}), {nullptr, SDL_BLENDMODE_BLEND}, false);  // half green top right
    EXPECT_EQ(list.Submit(canvas.renderer), 2);
    EXPECT_EQ(canvas.At(1, 6) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(canvas.At(6, 6) & 0xFFFFFFu, 0xFF0000u);
    // Half green over full red leaves about 255 * 0.5 = 128 in both channels; 2 levels are allowed
    // for rounding.
    const Uint32 mixed = canvas.At(6, 1);
    EXPECT_NEAR(static_cast<int>((mixed >> 16) & 255u), 128, 2);
    EXPECT_NEAR(static_cast<int>((mixed >> 8) & 255u), 128, 2);
    EXPECT_EQ(list.RunCount(), 0) << "the list starts empty again";
}

TEST(DrawListTest, APictureAtItsOwnSizeLandsOnWholePixels) {
    Canvas canvas;
    ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
    SDL_Texture* white = SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    const std::vector<Uint32> texels(16, 0xFFFFFFFFu);
    // The last argument is the length of a row in bytes: 4 texels of 4 bytes.
    SDL_UpdateTexture(white, nullptr, texels.data(), 16);
    DrawList list;
    // The corner (1.4, 2.6) rounds to (1, 3), and the size (4.2, 3.8) to the picture's own 4 by 4,
    // so columns 1 to 4 and rows 3 to 6 are filled.
    list.AddRect({1.4f, 2.6f}, {4.2f, 3.8f}, {white, {0.f, 0.f}, {1.f, 1.f}, {4, 4}}, glm::vec4(1.f),
                 SDL_BLENDMODE_NONE);
    list.Submit(canvas.renderer);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 5 && y >= 3 && y < 7;  // 4 x 4 from the rounded corner
            // Compares both ways: a pixel inside must be fully white, and one outside must not be,
            // so a blurred or shifted edge fails.
            EXPECT_EQ((canvas.At(x, y) & 0xFFFFFFu) == 0xFFFFFFu, inside) << x << "," << y;
        }
    // Released while its renderer still exists; the canvas destroys that at the end of the scope.
    SDL_DestroyTexture(white);
}
