// Text growing in a tween is laid again at each size from widths measured once per render
// size: it must measure as text laid afresh at that size. Its letters are rendered by faces
// that change size as text needs them: text must look the same whatever was drawn before.
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SoftwareCanvas.h"
#include "app/TextRenderer.h"
#include "platform/assets/Assets.h"

namespace {
using app::TextRenderer;

class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    void TearDown() override { TTF_Quit(); }
};

TEST_F(TextRendererTest, TextLaidAtSizeAfterSizeMeasuresAsTextLaidAfresh) {
    app_testing::Canvas canvas;
    TextRenderer growing(canvas.Renderer(), canvas.Atlas(), engine::Assets::Root() / "Fonts");
    const std::string text = "Trace the rune! Perfect";
    for (float size = 12.f; size < 90.f; size *= 1.07f) {
        for (const bool bold : {false, true}) {
            TextRenderer::Style style;
            style.pixelSize = size;
            style.bold = bold;
            const glm::vec2 grown = growing.Measure(text, 0.f, style), wrapped = growing.Measure(text, 4.f * size, style);
            growing.EndFrame();
            TextRenderer fresh(canvas.Renderer(), canvas.Atlas(), engine::Assets::Root() / "Fonts");
            EXPECT_EQ(grown, fresh.Measure(text, 0.f, style)) << size << (bold ? " bold" : "");
            EXPECT_EQ(wrapped, fresh.Measure(text, 4.f * size, style)) << size << (bold ? " bold" : "") << ", wrapped";
        }
    }
}

// Labels of a duel in the order they might come, at sizes that come back after others (more
// sizes of a weight than it has faces), each drawn by a renderer that has drawn all before it
// and by one that has drawn nothing: the pixels must be the same.
TEST_F(TextRendererTest, TextDrawnAfterOtherSizesLooksAsTextDrawnFirst) {
    struct Label {
        const char* text;
        float size;
        bool bold, outline;
    };
    const Label labels[] = {
        {"Moon Ring", 14.f, false, false}, {"Perfect", 41.f, false, true}, {"75/100", 22.f, false, false},
        {"CAST!", 104.f, true, false},     {"CAST!", 56.f, true, false},   {"- 25!", 22.f, true, false},
        {"Battle", 60.f, false, false},    {"Storm Prism", 14.f, false, false}, {"CAST!", 21.f, true, false},
        {"Perfe", 41.f, false, true},      {"- 24!", 22.f, true, false},   {"- 25!", 104.f, true, false},
        {"Arcane", 9.f, false, false},     {"Moon", 14.f, false, true},    {"Per", 38.f, false, true},
    };
    app_testing::Canvas canvas;
    TextRenderer used(canvas.Renderer(), canvas.Atlas(), engine::Assets::Root() / "Fonts");
    const auto draw = [&](TextRenderer& renderer, const Label& label) {
        TextRenderer::Style style;
        style.pixelSize = label.size;
        style.bold = label.bold;
        style.outline = label.outline;
        style.color = {1.f, 0.9f, 0.5f, 1.f};
        app::DrawList list;
        renderer.Draw(list, label.text, {app_testing::W * 0.5f, app_testing::H * 0.5f}, {0.f, 0.f}, style);
        renderer.EndFrame();
        return canvas.Draw(list);
    };
    for (const Label& label : labels) {
        const std::vector<Uint32> afterOthers = draw(used, label);
        TextRenderer fresh(canvas.Renderer(), canvas.Atlas(), engine::Assets::Root() / "Fonts");
        const std::vector<Uint32> first = draw(fresh, label);
        int differing = 0, inked = 0;
        for (std::size_t i = 0; i < first.size(); ++i) {
            differing += afterOthers[i] != first[i];
            inked += first[i] != first[0];
        }
        EXPECT_EQ(differing, 0) << label.text << " at " << label.size;
        EXPECT_GT(inked, 20) << label.text << " at " << label.size;  // the text was drawn at all
    }
}

// An outline is eight copies of the letters, each moved `reach` pixels in one of eight
// directions and filtered between pixel centres, laid over one another: pixel by pixel, as
// plainly as it can be said.
std::vector<Uint32> EightCopiesLaidOver(const std::vector<Uint32>& letters, int w, int h, float reach, int margin) {
    const auto alpha = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.f : static_cast<float>(letters[y * w + x] >> 24) / 255.f;
    };
    const auto filtered = [&](float x, float y) {
        const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        const float tx = x - std::floor(x), ty = y - std::floor(y);
        return (alpha(ix, iy) * (1.f - tx) + alpha(ix + 1, iy) * tx) * (1.f - ty) +
               (alpha(ix, iy + 1) * (1.f - tx) + alpha(ix + 1, iy + 1) * tx) * ty;
    };
    const int ow = w + 2 * margin, oh = h + 2 * margin;
    std::vector<Uint32> out(static_cast<std::size_t>(ow * oh));
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            float uncovered = 1.f;
            for (int i = 0; i < 8; ++i) {
                const double a = 3.141592653589793 / 4.0 * i;
                uncovered *= 1.f - filtered(static_cast<float>(x - margin - reach * std::cos(a)),
                                            static_cast<float>(y - margin - reach * std::sin(a)));
            }
            out[static_cast<std::size_t>(y * ow + x)] =
                Uint32(std::lround((1.f - uncovered) * 255.f)) << 24 | 0xFFFFFFu;
        }
    return out;
}

// Letters as the renderer gets them: white, their coverage in the alpha.
std::vector<Uint32> Letters(const char* text, int size, int& w, int& h) {
    TTF_Font* font = TTF_OpenFont((engine::Assets::Root() / "Fonts" / "DejaVuSans.ttf").string().c_str(), size);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    w = argb->w;
    h = argb->h;
    std::vector<Uint32> px(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        std::memcpy(px.data() + y * w, static_cast<const Uint8*>(argb->pixels) + y * argb->pitch, w * 4u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    TTF_CloseFont(font);
    return px;
}

TEST_F(TextRendererTest, AnOutlineIsTheLettersEightCopiesLaidOverOneAnother) {
    // A soft-edged dot and a lone pixel show each copy's place and filtering; letters, a real case.
    const int w = 5, h = 4;
    const std::vector<Uint32> dot{0x00FFFFFFu, 0x40FFFFFFu, 0x80FFFFFFu, 0x40FFFFFFu, 0x00FFFFFFu,
                                  0x40FFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xC0FFFFFFu, 0x10FFFFFFu,
                                  0x20FFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x80FFFFFFu, 0x00FFFFFFu,
                                  0x00FFFFFFu, 0x30FFFFFFu, 0x60FFFFFFu, 0x08FFFFFFu, 0x00FFFFFFu};
    const std::vector<Uint32> lone{0xFFFFFFFFu};
    int lw = 0, lh = 0;
    const std::vector<Uint32> letters = Letters("Pe", 30, lw, lh);
    struct Case {
        const std::vector<Uint32>* pixels;
        int w, h;
        float reach;
        int margin;
    };
    const Case cases[] = {
        {&dot, w, h, 0.25f, 2}, {&dot, w, h, 1.f, 2},    {&dot, w, h, 2.5f, 4},      {&dot, w, h, 3.f, 1},
        {&lone, 1, 1, 2.f, 3},  {&lone, 1, 1, 1.75f, 3}, {&letters, lw, lh, 2.f, 3}, {&letters, lw, lh, 2.5f, 4},
    };
    for (const Case& c : cases) {
        const std::vector<Uint32> made = TextRenderer::Outline(*c.pixels, c.w, c.h, c.reach, c.margin);
        const std::vector<Uint32> plain = EightCopiesLaidOver(*c.pixels, c.w, c.h, c.reach, c.margin);
        ASSERT_EQ(made.size(), plain.size());
        int largest = 0, off = 0;
        for (std::size_t i = 0; i < made.size(); ++i) {
            ASSERT_EQ(made[i] & 0xFFFFFFu, 0xFFFFFFu);
            const int d = std::abs(static_cast<int>(made[i] >> 24) - static_cast<int>(plain[i] >> 24));
            largest = std::max(largest, d);
            off += d > 0;
        }
        // Rounding apart (a copy's offset found once, not at each pixel), the same: a rare
        // pixel one step off.
        EXPECT_LE(largest, 1) << c.w << " x " << c.h << ", reach " << c.reach;
        EXPECT_LE(off, 1 + static_cast<int>(made.size()) / 100)
            << off << " of " << made.size() << ", " << c.w << " x " << c.h << ", reach " << c.reach;
    }
}

// A font that is missing or damaged stops the renderer with one error naming its file.
TEST_F(TextRendererTest, AMissingOrDamagedFontIsNamedInOneError) {
    namespace fs = std::filesystem;
    const fs::path fonts = engine::Assets::Root() / "Fonts";
    struct Case {
        const char* name;
        bool regular, bold;  // each file present
        const char* damaged;  // a file holding something else than a font, or none
        const char* named;
    };
    const Case cases[] = {
        {"no fonts", false, false, nullptr, "DejaVuSans.ttf"},
        {"no bold", true, false, nullptr, "DejaVuSans-Bold.ttf"},
        {"damaged regular", false, true, "DejaVuSans.ttf", "DejaVuSans.ttf"},
        {"damaged bold", true, false, "DejaVuSans-Bold.ttf", "DejaVuSans-Bold.ttf"},
    };
    app_testing::Canvas canvas;
    for (const Case& c : cases) {
        const fs::path folder = fs::temp_directory_path() / ("glyphcast-fonts-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.regular) fs::copy_file(fonts / "DejaVuSans.ttf", folder / "DejaVuSans.ttf");
        if (c.bold) fs::copy_file(fonts / "DejaVuSans-Bold.ttf", folder / "DejaVuSans-Bold.ttf");
        if (c.damaged) std::ofstream(folder / c.damaged) << "not a font at all";
        try {
            TextRenderer renderer(canvas.Renderer(), canvas.Atlas(), folder);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find((folder / c.named).string()), std::string::npos)
                << c.name << ": " << e.what();
        }
        fs::remove_all(folder);
    }
}
}  // namespace
