/*
 * Builds tweens for pictures and labels from a getter, a setter, an end value and a duration.
 * Color writes the whole vector and Fade the alpha alone, so when both run on one component they
 * both write alpha and the later write in a frame stands. TypeText goes through TypedText, which
 * works on whole strings.
 */
#include "platform/presentation/UITweens.h"

#include <algorithm>

#include "platform/presentation/Image.h"
#include "platform/presentation/TextLabel.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TypedText.h"

namespace engine {

// The lambdas hold plain references: the tween's target is the component, so they never run
// once it is gone.

Tween UITweens::Fill(Image& image, float end, float duration) {
    // The end is clamped as well as each step: with the setter alone, an end of 2 would fill the
    // bar partway through and then leave it standing still.
    return TweenManager::To<float>(
        image, [&image] { return image.fillAmount; },
        [&image](const float& v) { image.fillAmount = std::clamp(v, 0.f, 1.f); }, std::clamp(end, 0.f, 1.f), duration);
}

Tween UITweens::Color(Image& image, const glm::vec4& end, float duration) {
    return TweenManager::To<glm::vec4>(
        image, [&image] { return image.color; }, [&image](const glm::vec4& c) { image.color = c; }, end, duration);
}

Tween UITweens::Fade(Image& image, float endAlpha, float duration) {
    return TweenManager::To<float>(
        image, [&image] { return image.color.a; }, [&image](const float& a) { image.color.a = a; }, endAlpha, duration);
}

Tween UITweens::Color(TextLabel& label, const glm::vec4& end, float duration) {
    return TweenManager::To<glm::vec4>(
        label, [&label] { return label.color; }, [&label](const glm::vec4& c) { label.color = c; }, end, duration);
}

Tween UITweens::Fade(TextLabel& label, float endAlpha, float duration) {
    return TweenManager::To<float>(
        label, [&label] { return label.Alpha(); }, [&label](const float& a) { label.SetAlpha(a); }, endAlpha, duration);
}

Tween UITweens::TypeText(TextLabel& label, std::string text, float duration, bool richText) {
    // The text is moved along, so the caller's own string need not outlive the tween.
    return TypedText::To(
        label, [&label] { return label.text; }, [&label](const std::string& t) { label.text = t; }, std::move(text),
        duration, richText);
}

}  // namespace engine
