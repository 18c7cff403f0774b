// Pictures made ahead so the software renderer blits less: a tint baked into a held picture,
// an outline in one piece, a glow without the rim that adds nothing. Each must look as the
// drawing it stands for did.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "SoftwareCanvas.h"
#include "app/DrawList.h"
#include "app/SpriteCache.h"
#include "app/TextRenderer.h"
#include "app/TextureAtlas.h"
#include "game/SourceAssets.h"
#include "platform/assets/Assets.h"

namespace {
using app::DrawList;
using app::SpriteCache;
using app::TextRenderer;
using app::TextureRegion;

using app_testing::BACKGROUND;
using app_testing::Canvas;
using app_testing::Compare;
using app_testing::Difference;
using app_testing::H;
using app_testing::W;

// Tells whether a drawing left any mark, so that two blank pictures cannot pass as equal. The
// background is packed as opaque ARGB, its own alpha ignored: {20, 20, 40} becomes 0xFF141428.
bool AnyDifferent(const std::vector<Uint32>& pixels, SDL_Color background) {
    const Uint32 bg = 0xFF000000u | (Uint32{background.r} << 16) | (Uint32{background.g} << 8) | background.b;
    return std::any_of(pixels.begin(), pixels.end(), [&](Uint32 p) { return p != bg; });
}

TEST(BakedPicturesTest, AHeldTintIsBakedInAndLooksAsTheTintedPicture) {
    Canvas canvas;
    SpriteCache cache(canvas.Renderer(), canvas.Atlas());
    const glm::vec2 size{150.f, 80.f};
    const glm::vec4 tints[] = {{0.2f, 0.14f, 0.36f, 0.92f}, {1.f, 1.f, 1.f, 0.16f}, {0.9f, 0.22f, 0.28f, 1.f}};
    for (const glm::vec4& tint : tints) {
        TextureRegion tinted, baked;
        glm::vec4 bakedTint{0.f};
        int bakedAt = -1;
        // Asks for the same picture frame after frame until the baked one comes. If it has not
        // come after 20 frames, bakedAt is still -1 and the first ASSERT below the loop fails.
        for (int frame = 0; frame < 20 && bakedAt < 0; ++frame) {
            // Get may change the tint it is given, so it receives a fresh copy each frame and the
            // wanted tint stays intact for the comparison.
            glm::vec4 t = tint;
            TextureRegion r;
            ASSERT_TRUE(cache.Get("ui/panel", size, t, r));
            // A tint turned to plain white means the colour is now in the picture itself. None of
            // the tints tried is opaque white, so this cannot be mistaken for a tint handed back
            // unchanged.
            if (t == glm::vec4(1.f)) {
                bakedAt = frame;
                baked = r;
                bakedTint = t;
            } else {
                EXPECT_EQ(t, tint) << "a tint not baked in stays the vertex colour";
                tinted = r;
            }
            // Ends the frame on both the cache and the atlas, as whether a tint has held is judged
            // over frames.
            cache.EndFrame();
            canvas.Atlas().EndFrame();
        }
        // At least 2 means that frames 0 and 1 were still tinted, so the tinted region used below
        // has been filled.
        ASSERT_GE(bakedAt, 2) << "a tint is baked in only once it has held";
        ASSERT_LE(bakedAt, 12) << "and then within a few frames";
        // Both drawings must use a picture of 150 by 80, or the comparison would measure scaling
        // and not the tint.
        ASSERT_EQ(tinted.size, glm::ivec2(150, 80)) << "the last tinted frame drew the picture at its own size";
        DrawList before, after;
        // The same rectangle twice: the plain picture coloured through its vertices, then the
        // baked one with the white that Get returned. Two levels of 255 are allowed for rounding
        // at different steps.
        before.AddRect({20.f, 30.f}, size, tinted, tint);
        after.AddRect({20.f, 30.f}, size, baked, bakedTint);
        const auto a = canvas.Draw(before), b = canvas.Draw(after);
        const Difference d = Compare(a, b);
        EXPECT_LE(d.largest, 2) << "tint " << tint.r << "," << tint.g << "," << tint.b << "," << tint.a;
    }
}

TEST(BakedPicturesTest, ATintThatChangesEveryFrameIsNeverBakedIn) {
    Canvas canvas;
    SpriteCache cache(canvas.Renderer(), canvas.Atlas());
    for (int frame = 0; frame < 40; ++frame) {
        // The alpha climbs from 0.2 to 0.59 over the 40 frames and does not reach 1, so a white
        // tint could come only from baking.
        glm::vec4 t{1.f, 1.f, 1.f, 0.2f + 0.01f * static_cast<float>(frame)};  // a fade
        TextureRegion r;
        ASSERT_TRUE(cache.Get("ui/panel", {150.f, 80.f}, t, r));
        EXPECT_NE(t, glm::vec4(1.f)) << "frame " << frame;
        cache.EndFrame();
        canvas.Atlas().EndFrame();
    }
}

// The outline in one piece against the eight dark copies of the text it replaced.
TEST(BakedPicturesTest, AnOutlineInOnePieceLooksAsEightCopiesOfTheText) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        // The inner block destroys the text renderer, and with it what it holds of SDL_ttf, before
        // TTF_Quit.
        Canvas canvas;
        TextRenderer text(canvas.Renderer(), canvas.Atlas(), engine::Assets::Root() / "Fonts");
        struct Case {
            const char* text;
            float pixelSize;
            glm::vec4 color;
        } cases[] = {
            {"Trace the rune!", 22.f, {1.f, 1.f, 1.f, 0.9f}},
            {"Perfect", 36.f, {1.f, 1.f, 1.f, 1.f}},
            {"Perfect", 13.f, {1.f, 0.8f, 0.25f, 1.f}},
        };
        for (const Case& c : cases) {
            TextRenderer::Style style;
            style.pixelSize = c.pixelSize;
            style.color = c.color;
            // The fractions put the centre off whole pixels, so both ways of drawing must also
            // agree on how a position is rounded.
            const glm::vec2 center{W * 0.5f + 0.3f, H * 0.5f + 0.6f};
            DrawList eight;
            TextRenderer::Style dark = style;
            // The copies take the text's alpha but no shadow, so the eight do not pile up shadows
            // under the text.
            dark.color = {TextRenderer::OUTLINE_COLOR, style.color.a};
            dark.shadow = false;
            // Six hundredths of the text size but at least one pixel: size 36 gives 2.16, while
            // size 13 would give 0.78 and is raised to 1.
            const float width = std::max(1.f, c.pixelSize * 0.06f);
            for (int i = 0; i < 8; ++i) {
                // Steps of 45 degrees: i = 0 shifts the copy sideways only and i = 2 vertically
                // only.
                const float a = 3.14159265f * 0.25f * static_cast<float>(i);
                text.Draw(eight, c.text, center + width * glm::vec2(std::cos(a), std::sin(a)), {0.f, 0.f}, dark);
            }
            // The coloured text goes last, as it must lie over its dark copies.
            text.Draw(eight, c.text, center, {0.f, 0.f}, style);
            DrawList one;
            style.outline = true;
            text.Draw(one, c.text, center, {0.f, 0.f}, style);
            const auto before = canvas.Draw(eight), after = canvas.Draw(one);
            // Text with no outline serves as a yardstick. The one-piece outline must be more than
            // twice as far from it as from the eight copies, or a lost outline might slip under
            // the limits below.
            DrawList plain;
            style.outline = false;
            text.Draw(plain, c.text, center, {0.f, 0.f}, style);
            const Difference d = Compare(before, after);
            EXPECT_GT(Compare(canvas.Draw(plain), after).mean, 2.0 * d.mean) << c.text << ": the outline is drawn";
            EXPECT_LT(d.mean, 0.6) << c.text;
            EXPECT_LT(d.overQuarter, 0.004) << c.text;
            text.EndFrame();
        }
    }
    TTF_Quit();
}

// Software blending multiplies and rounds down: the glow's faint rim adds exactly nothing.
TEST(BakedPicturesTest, AGlowWithoutItsRimAddsTheSameLight) {
    Canvas canvas;
    SpriteCache cache(canvas.Renderer(), canvas.Atlas());
    struct Case {
        float radius;
        glm::vec4 tint;
        bool additive;
        int tolerance;  // scaled glows are filtered at other texel positions
    } cases[] = {
        {4.f, {1.f, 0.9f, 0.6f, 0.55f}, true, 0},   {23.4f, {0.9f, 0.9f, 1.f, 0.1f}, true, 0},
        {23.4f, {0.9f, 0.9f, 1.f, 0.8f}, true, 0},  {30.f, {0.3f, 0.6f, 1.f, 0.03f}, true, 0},
        {20.f, {0.5f, 0.5f, 0.5f, 0.4f}, false, 0}, {60.f, {0.3f, 0.6f, 1.f, 0.03f}, true, 2},
        {40.f, {0.5f, 0.5f, 0.5f, 0.4f}, false, 4}, {130.f, {0.9f, 0.9f, 1.f, 0.12f}, true, 2},
    };
    for (const Case& c : cases) {
        // The first glow is cut to suit its tint; the second is asked for at full white, which
        // leaves it its faint rim, and is the reference.
        const auto cut = cache.Glow(c.radius, c.tint, c.additive);
        const auto whole = cache.Glow(c.radius, glm::vec4(1.f), c.additive);
        ASSERT_TRUE(cut && whole);
        // Small glows get a diameter rounded to whole pixels: radius 23.4 gives 46.8, so 47.
        if (2.f * c.radius <= static_cast<float>(SpriteCache::SHARP_GLOW)) {
            EXPECT_EQ(whole->extent, glm::vec2(std::round(2.f * c.radius))) << "a small glow at a whole size";
        }
        if (c.additive && c.tint.a < 0.2f) {
            EXPECT_LT(cut->extent.x, whole->extent.x) << c.radius << ": a faint glow is cut";
        }
        const SDL_BlendMode mode = c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        const glm::vec2 center{W * 0.5f, H * 0.5f};
        DrawList a, b;
        // Both are centred on one point and drawn at their own extent with the same tint, so the
        // cut glow should cover exactly the middle of the whole one.
        a.AddRect(center - whole->extent * 0.5f, whole->extent, whole->region, c.tint, mode);
        b.AddRect(center - cut->extent * 0.5f, cut->extent, cut->region, c.tint, mode);
        // Dark, because added light stops at 255: on a bright background both glows would saturate
        // and their differences vanish.
        const SDL_Color dark{20, 20, 40, 255};
        const auto before = canvas.Draw(a, dark), after = canvas.Draw(b, dark);
        EXPECT_TRUE(AnyDifferent(before, dark)) << c.radius << ": the glow shows";
        EXPECT_LE(Compare(before, after).largest, c.tolerance) << "radius " << c.radius << ", alpha " << c.tint.a;
    }
}

// Glows are looked up once a frame per size; one asked for again after the atlas was emptied
// is drawn from where it is placed anew, not from where it was.
TEST(BakedPicturesTest, AGlowAskedForAfterTheAtlasWasEmptiedShowsItself) {
    Canvas canvas;
    SpriteCache cache(canvas.Renderer(), canvas.Atlas());
    const glm::vec4 tint{1.f, 0.9f, 0.6f, 1.f};
    // Asks the cache again at each call and keeps no region. The cache is not told in between that
    // a frame ended, so it has to notice by itself that the atlas was emptied.
    const auto draw = [&] {
        const auto glow = cache.Glow(20.f, tint, false);
        EXPECT_TRUE(glow);
        DrawList list;
        if (glow) list.AddRect(glm::vec2(W, H) * 0.5f - glow->extent * 0.5f, glow->extent, glow->region, tint);
        return canvas.Draw(list, {20, 20, 40, 255});
    };
    const auto before = draw();
    // Dark pictures fill the page until it must be emptied, then one more lands at its top.
    const std::vector<std::uint32_t> dark(1000 * 1000, 0xFF000000u);
    TextureRegion region;
    std::uint64_t placed = 0;
    // Runs until the atlas refuses a picture for lack of room. The emptying is counted after the
    // EndFrame that follows, not inside this loop.
    while (canvas.Atlas().Place(dark.data(), 1000, 1000, region, placed)) {
    }
    canvas.Atlas().EndFrame();
    ASSERT_EQ(canvas.Atlas().Emptyings(), 1);
    // Puts black where earlier pictures may have been, so a glow drawn from its old place would
    // come out dark and differ from the first drawing.
    ASSERT_TRUE(canvas.Atlas().Place(dark.data(), 1000, 1000, region, placed));
    EXPECT_EQ(Compare(before, draw()).largest, 0);
}

}  // namespace
