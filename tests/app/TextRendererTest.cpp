// Text growing in a tween is laid again at each size from widths measured once per render
// size: it must measure as text laid afresh at that size. Its letters are rendered by faces
// that change size as text needs them: text must look the same whatever was drawn before.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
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
