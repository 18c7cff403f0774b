// Text growing in a tween is laid again at each size from widths measured once per render
// size: it must measure as text laid afresh at that size.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "SoftwareCanvas.h"
#include "app/TextRenderer.h"
#include "platform/assets/Assets.h"

namespace {
using app::TextRenderer;

TEST(TextRendererTest, TextLaidAtSizeAfterSizeMeasuresAsTextLaidAfresh) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        app_testing::Canvas canvas;
        TextRenderer growing(canvas.Renderer(), canvas.Atlas(), engine::Assets::Root() / "Fonts");
        const std::string text = "Trace the rune! Perfect";
        for (float size = 12.f; size < 90.f; size *= 1.07f) {
            for (const bool bold : {false, true}) {
                TextRenderer::Style style;
                style.pixelSize = size;
                style.bold = bold;
                const glm::vec2 grown = growing.Measure(text, 0.f, style),
                                wrapped = growing.Measure(text, 4.f * size, style);
                growing.EndFrame();
                TextRenderer fresh(canvas.Renderer(), canvas.Atlas(), engine::Assets::Root() / "Fonts");
                EXPECT_EQ(grown, fresh.Measure(text, 0.f, style)) << size << (bold ? " bold" : "");
                EXPECT_EQ(wrapped, fresh.Measure(text, 4.f * size, style))
                    << size << (bold ? " bold" : "") << ", wrapped";
            }
        }
    }
    TTF_Quit();
}
}  // namespace
