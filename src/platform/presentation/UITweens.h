#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/tween/Tween.h"

namespace engine {

class Image;
class TextLabel;

// Tweens of interface elements: bar fills, colour changes and fades of pictures and labels,
// and text typed into a label. Each has the component as its target, so it ends quietly once
// the component (or its object) is destroyed and TweenManager::Kill(component) finds it. Starting
// values are read when the tween starts playing; durations are game seconds; the easing is
// DEFAULT_EASE unless the handle is told otherwise.
class UITweens {
public:
    // The image's fill amount to `end` (kept within 0..1, also while an easing overshoots).
    static Tween Fill(Image& image, float end, float duration);
    static Tween Color(Image& image, const glm::vec4& end, float duration);
    // Only the alpha moves; the colour stays as it is in each frame.
    static Tween Fade(Image& image, float endAlpha, float duration);
    static Tween Color(TextLabel& label, const glm::vec4& end, float duration);
    static Tween Fade(TextLabel& label, float endAlpha, float duration);
    // Types `text` into the label over the text it shows when the tween starts (from the empty
    // text when it has been emptied): floor(progress x characters) are shown, rich text tags
    // take no room when richText is set, nothing is scrambled; it ends on exactly `text`.
    static Tween TypeText(TextLabel& label, std::string text, float duration, bool richText = true);
};

}  // namespace engine
