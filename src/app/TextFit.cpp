#include "app/TextFit.h"

#include <algorithm>

#include "platform/presentation/TextInput.h"

namespace app {

TextFit TextFit::OneLine(TextRenderer& renderer, const std::string& text, float boxWidth,
                         const TextRenderer::Style& style) {
    TextRenderer::Style fitted = style;
    const float smallest = style.pixelSize * MIN_SCALE;
    // Small sizes are hinted to whole pixels, so text does not narrow exactly with its size:
    // a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        const float width = renderer.Measure(text, 0.f, fitted).x;
        if (width <= boxWidth || boxWidth <= 0.f) return {text, fitted.pixelSize};
        if (fitted.pixelSize <= smallest) break;
        fitted.pixelSize = std::max(fitted.pixelSize * boxWidth / width * 0.99f, smallest);
    }
    for (int keep = engine::TextInput::CodePointCount(text) - 1; keep > 0; --keep) {
        const std::string cut = engine::TextInput::CutToLimit(text, keep) + "\xE2\x80\xA6";
        if (renderer.Measure(cut, 0.f, fitted).x <= boxWidth) return {cut, fitted.pixelSize};
    }
    return {"\xE2\x80\xA6", fitted.pixelSize};
}

}  // namespace app
