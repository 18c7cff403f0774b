#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/presentation/Sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

// A picture on the interface (needs a UIRect on the same object for its size).
// fillAmount 0..1 cuts the picture along fillMethod (a bar's fill).
class Image : public Component {
    ENGINE_CLONEABLE(Image)
public:
    Image() = default;
    explicit Image(Sprite s, glm::vec4 c = glm::vec4(1.f)) : sprite(std::move(s)), color(c) {}
    Sprite sprite;
    glm::vec4 color{1.f};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.f;
    bool preserveAspect = false;
};

}  // namespace engine
