/*
 * Checks the pieces of the front end that can be tested without a running game: particles, rich
 * text, frame times, file names, rumble pulses, drawn pictures and the sprite cache. Nearly all
 * are plain functions from input to result, so the tests call them directly and compare values.
 * Only the last test needs SDL, and it draws into a small surface in memory instead of a window.
 * There the cache and the atlas share one renderer, take part in the same frames and must be gone
 * before that renderer is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/FrameStats.h"
#include "app/MusicPlayer.h"
#include "app/ParticleArt.h"
#include "app/RichText.h"
#include "app/RumbleHaptics.h"
#include "app/Screenshot.h"
#include "app/SpriteArt.h"
#include "app/SpriteCache.h"
#include "app/TextureAtlas.h"

namespace {
using app::Particle;
using app::ParticleArt;
using app::ParticleLook;

// Floats are compared exactly on purpose: the same look, time and seed must give the same
// particles to the last bit. The sizes are compared first, so the index is valid in both lists.
bool Same(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].offset != b[i].offset || a[i].radius != b[i].radius || a[i].color != b[i].color || a[i].shape != b[i].shape)
            return false;
    return true;
}

TEST(ParticleArt, TheSameEffectAtTheSameMomentLooksTheSame) {
    for (const char* look : {"glow", "flare", "burst", "sparks", "trail", "coins", "smoke", "confetti", "some-new-look"}) {
        const ParticleLook l{look, {1, 0.5f, 0.2f, 1}, 1.f, 1.5f, true, 30};
        const auto a = ParticleArt::At(l, 0.4f, 11), b = ParticleArt::At(l, 0.4f, 11);
        EXPECT_FALSE(a.empty()) << look;
        EXPECT_TRUE(Same(a, b)) << look;
        // An unknown name still has to draw something, but it is not required to change over time.
        if (std::string(look) != "some-new-look") {
            EXPECT_FALSE(Same(a, ParticleArt::At(l, 0.45f, 11))) << look << " moves on";
        }
    }
    const ParticleLook burst{"burst", glm::vec4(1.f), 1.f, 1.f, false, 30};
    EXPECT_FALSE(Same(ParticleArt::At(burst, 0.3f, 1), ParticleArt::At(burst, 0.3f, 2))) << "seeds scatter differently";
}

// Checks the ends of an effect's life: a one-shot is empty after 4 seconds, and looping confetti
// still shows after 30. The last three lines cover input that draws nothing: the name "none", a
// zero in the look and a time before the start.
TEST(ParticleArt, OneShotEffectsDieOutLoopingOnesKeepGoing) {
    for (const char* look : {"flare", "burst", "sparks", "smoke", "confetti", "trail", "coins"}) {
        ParticleLook l{look, glm::vec4(1.f), 1.f, 1.f, false, 30};
        if (std::string(look) == "trail" || std::string(look) == "coins") continue;  // shown while they move
        EXPECT_TRUE(ParticleArt::At(l, 4.f, 3).empty()) << look;
        l.loop = true;
        if (std::string(look) == "confetti") {
            EXPECT_FALSE(ParticleArt::At(l, 30.f, 3).empty()) << look;
        }
    }
    EXPECT_TRUE(ParticleArt::At({"none", glm::vec4(1.f), 1.f, 1.f, true, 30}, 0.5f, 1).empty());
    EXPECT_TRUE(ParticleArt::At({"glow", glm::vec4(1.f), 0.f, 1.f, true, 30}, 0.5f, 1).empty());
    EXPECT_TRUE(ParticleArt::At({"glow", glm::vec4(1.f), 1.f, 1.f, true, 30}, -1.f, 1).empty());
}

// Both calls use the same moment and seed, so particle i in one list matches particle i in the
// other. Tripling the size must triple both radius and distance from the middle, and must not
// change the number of particles.
TEST(ParticleArt, ParticlesScaleWithTheEffectsSize) {
    const ParticleLook small{"burst", glm::vec4(1.f), 1.f, 1.f, false, 30};
    ParticleLook big = small;
    big.size = 3.f;
    const auto a = ParticleArt::At(small, 0.3f, 5), b = ParticleArt::At(big, 0.3f, 5);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(b[i].radius, a[i].radius * 3.f, 1e-4f);
        EXPECT_NEAR(glm::length(b[i].offset), glm::length(a[i].offset) * 3.f, 1e-3f);
    }
}

TEST(RichText, TagsStyleRunsAndTakeNoRoom) {
    struct Case {
        std::string text;
        bool rich;
        std::string plain;
        std::size_t runs;
    };
    // A run is a stretch of text in one style: "red", " and " and "gold" make three. A tag that
    // isn't understood stays in the text, yet in the "#zz" case the closing tag that follows still
    // disappears. Empty text gives no runs at all.
    const Case cases[] = {
        {"plain", true, "plain", 1},
        {"<b>Big</b> hit", true, "Big hit", 2},
        {"<color=#ff0000>red</color> and <color=yellow>gold</color>", true, "red and gold", 3},
        {"<size=40>x</size>", true, "x", 1},
        {"a < b > c", true, "a < b > c", 1},          // not a tag
        {"<unknown>tag", true, "<unknown>tag", 1},  // shown as written
        {"<color=#zz>no</color>", true, "<color=#zz>no", 1},
        {"<b>kept</b>", false, "<b>kept</b>", 1},
        {"", true, "", 0},
        {"unclosed <b", true, "unclosed <b", 1},
    };
    for (const Case& c : cases) {
        const auto runs = app::RichText::Parse(c.text, c.rich, false);
        EXPECT_EQ(app::RichText::Plain(runs), c.plain) << c.text;
        EXPECT_EQ(runs.size(), c.runs) << c.text;
    }
    // Eight digits carry alpha last: 0x80 is 128, so 128 / 255 = 0.502. The second run not being
    // bold shows that the closing tag ended the style.
    const auto runs = app::RichText::Parse("<b>A</b><color=#00FF0080>B</color>", true, false);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_FALSE(runs[1].bold);
    ASSERT_TRUE(runs[1].color);
    EXPECT_NEAR(runs[1].color->g, 1.f, 1e-6f);
    EXPECT_NEAR(runs[1].color->a, 128.f / 255.f, 1e-6f);
}

// In the short form each digit stands for a pair, so "#fff" is full white. Quotes and capitals
// around a name don't matter. Five digits or an unknown name give an empty result, which must be
// checked before it is dereferenced.
TEST(RichText, Colours) {
    EXPECT_EQ(*app::RichText::ParseColor("#fff"), glm::vec4(1.f));
    EXPECT_EQ(*app::RichText::ParseColor("\"RED\""), glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(app::RichText::ParseColor("#12345"));
    EXPECT_FALSE(app::RichText::ParseColor("chartreuse-ish"));
}

// With an even count the median is the mean of the middle two: 1, 3, 5, 9 gives (3 + 5) / 2 = 4.
// Adding 2 makes the middle value 3. The NaN is dropped, so the count stays at 5, and with no
// samples both figures are 0.
TEST(FrameStats, MedianAndWorst) {
    app::FrameStats s;
    EXPECT_EQ(s.Median(), 0.0);
    EXPECT_EQ(s.Worst(), 0.0);
    for (double v : {5.0, 1.0, 9.0, 3.0}) s.Add(v);
    EXPECT_DOUBLE_EQ(s.Median(), 4.0);
    EXPECT_DOUBLE_EQ(s.Worst(), 9.0);
    s.Add(2.0);
    s.Add(std::nan(""));
    EXPECT_EQ(s.Count(), 5u);
    EXPECT_DOUBLE_EQ(s.Median(), 3.0);
}

// The "Music/" prefix is optional: with or without it, a clip is looked for in the Music folder.
TEST(MusicPlayer, ClipNamesFindTheirFiles) {
    const std::filesystem::path assets = GLYPHCAST_SOURCE_ASSETS;
    EXPECT_EQ(app::MusicPlayer::ClipFile(assets, "Music/menu"), assets / "Music" / "menu.wav");
    EXPECT_EQ(app::MusicPlayer::ClipFile(assets, "battle"), assets / "Music" / "battle.wav");
    EXPECT_EQ(app::MusicPlayer::ClipFile(assets, "Music/none"), assets / "Music" / "none.wav");
}

// Dots, slashes and spaces each become an underscore, so "../etc/x y" turns into one plain name
// and cannot point outside the folder. An empty name gets a default.
TEST(Screenshot, NamesAreSafeForFiles) {
    EXPECT_EQ(app::Screenshot::FileName("duel-2_a"), "duel-2_a");
    EXPECT_EQ(app::Screenshot::FileName("../etc/x y"), "___etc_x_y");
    EXPECT_EQ(app::Screenshot::FileName(""), "screenshot");
}

TEST(RumbleHaptics, EveryKindHasAPulse) {
    using K = engine::HapticKind;
    for (K k : {K::Selection, K::Success, K::Warning, K::Failure, K::LightImpact, K::MediumImpact, K::HeavyImpact,
                K::SoftImpact}) {
        const auto p = app::RumbleHaptics::PulseOf(k);
        EXPECT_GT(p.milliseconds, 0);
        EXPECT_GT(p.low + p.high, 0.f);
        EXPECT_LE(std::max(p.low, p.high), 1.f);
    }
    EXPECT_GT(app::RumbleHaptics::PulseOf(K::HeavyImpact).low, app::RumbleHaptics::PulseOf(K::LightImpact).low);
}

TEST(SpriteArt, PicturesHaveTheirSizeAndInterfacePiecesAreWhite) {
    for (const char* name : {"ui/button", "ui/panel", "ui/coin", "ui/gear", "ui/bar", "ui/white", "banner_sunburst",
                             "banner_none", "portrait_apprentice", "icon_arena_sun_dunes", "anything"}) {
        const auto p = app::DrawPicture(name, 64, 40);
        EXPECT_EQ(p.width, 64) << name;
        EXPECT_EQ(p.height, 40) << name;
        ASSERT_EQ(p.rgba.size(), 64u * 40u) << name;
        // Pixels are stored row by row with alpha in the top 8 bits, so the middle of a 64 by 40
        // picture is index 20 * 64 + 32 = 1312.
        const int x = std::string(name) == "ui/gear" ? 46 : 32;  // the gear has a hole in its middle
        EXPECT_GT(p.rgba[20 * 64 + x] >> 24, 0u) << name << " shows something in its middle";
    }
    const auto white = app::DrawPicture("ui/white", 8, 8);
    for (auto px : white.rgba) EXPECT_EQ(px, 0xFFFFFFFFu) << "a plain white rectangle, corners included";
    const auto button = app::DrawPicture("ui/button", 100, 50);
    EXPECT_EQ(button.rgba[0] >> 24, 0u) << "rounded corners";
    const auto a = app::DrawPicture("banner_sunburst", 60, 40), b = app::DrawPicture("banner_twin_moons", 60, 40);
    EXPECT_NE(a.rgba, b.rgba) << "flags tell apart";
    // Sides are held between 1 and 1024, so a zero size still gives a picture that can be used.
    EXPECT_EQ(app::DrawPicture("x", 0, 5000).width, 1);
    EXPECT_EQ(app::DrawPicture("x", 0, 5000).height, 1024);
}

// The longer side goes to a step and the other follows in proportion: 101 by 50 becomes 128 by 50
// * 128 / 101 = 63. Sizes stay between 16 and 1024.
TEST(SpriteCache, TextureSizesAreSteppedAndKeepTheShape) {
    EXPECT_EQ(app::SpriteCache::TextureSize({100, 50}), glm::ivec2(128, 64));
    EXPECT_EQ(app::SpriteCache::TextureSize({101, 50}), glm::ivec2(128, 63));
    EXPECT_EQ(app::SpriteCache::TextureSize({5000, 2500}), glm::ivec2(1024, 512));
    EXPECT_EQ(app::SpriteCache::TextureSize({0, 0}), glm::ivec2(16, 16));
    // A picture growing in a tween reuses a few textures.
    std::set<std::pair<int, int>> sizes;
    // 290 sizes, with the longer side running from 20 to 598, must share at most 14 textures.
    for (float s = 10.f; s < 300.f; s += 1.f) {
        const auto t = app::SpriteCache::TextureSize({s * 2.f, s});
        sizes.insert({t.x, t.y});
    }
    EXPECT_LE(sizes.size(), 14u);
}

TEST(SpriteCache, APictureThatKeepsItsSizeIsMadeAtThatSizeOneThatChangesUsesTheSteps) {
    // A software renderer on a surface needs no window or graphics card.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        app::TextureAtlas atlas(renderer);
        app::SpriteCache cache(renderer, atlas);
        // Plays one frame: ask for the picture, then end the frame on the cache and the atlas. The
        // cache can only tell a steady size from a changing one by comparing frames, so each call
        // must stand for exactly one.
        auto frame = [&](const char* name, glm::vec2 size) {
            app::TextureRegion r;
            EXPECT_TRUE(cache.Get(name, size, r)) << name;
            cache.EndFrame();
            atlas.EndFrame();
            return r.size;
        };
        const glm::vec2 panel{310.4f, 149.6f};
        EXPECT_EQ(frame("ui/panel", panel), app::SpriteCache::TextureSize(panel)) << "the first frame: a stepped size";
        // The size has now been asked for twice running, so the picture is made at its own rounded
        // size: 310.4 by 149.6 becomes 310 by 150, and is drawn without scaling.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(frame("ui/panel", panel), glm::ivec2(310, 150)) << "then its own size";
        for (int i = 0; i < 6; ++i) {
            // The width grows by 7 each frame and never repeats, so the cache stays with the
            // stepped sizes.
            const glm::vec2 growing{100.f + 7.f * static_cast<float>(i), 50.f};
            EXPECT_EQ(frame("ui/button", growing), app::SpriteCache::TextureSize(growing)) << "growing, frame " << i;
        }
    }
    // The block above has already destroyed the cache and the atlas. The renderer goes next, and
    // the surface it draws into goes last.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
