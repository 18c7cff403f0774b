#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Component.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// A line of interface text. The colour's alpha is the label's fade.
class TextLabel : public Component {
    ENGINE_CLONEABLE(TextLabel)
public:
    TextLabel() = default;
    explicit TextLabel(std::string t, float size = 48.f, glm::vec4 c = glm::vec4(1.f))
        : text(std::move(t)), fontSize(size), color(c) {}
    std::string text;
    float fontSize = 48.f;
    glm::vec4 color{1.f};
    TextAlign align = TextAlign::Center;
    bool richText = true;
    bool bold = false;
    // Kept on one line inside its box: set smaller when too long, then cut with an ellipsis.
    bool fitOneLine = false;
    // A dark outline round the letters, for text over busy pictures (the duel's praise).
    bool outlined = false;
    // Text drawn in the world (damage numbers) faces the camera, sized in world units.
    bool worldSpace = false;
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace engine
