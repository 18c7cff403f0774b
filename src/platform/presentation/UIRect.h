#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

// The rectangle of an interface element, in canvas units, centred on the object's position.
class UIRect : public Component {
    ENGINE_CLONEABLE(UIRect)
public:
    UIRect() = default;
    explicit UIRect(glm::vec2 size) : size(size) {}
    glm::vec2 size{100.f, 100.f};
    float Width() const { return size.x; }
    float Height() const { return size.y; }
};

}  // namespace engine
