#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {

// A picture referred to by name (the front end finds or draws it). Size in pixels;
// world bounds use 100 pixels per world unit.
struct Sprite {
    std::string name;
    glm::vec2 size{0.f};

    static constexpr float PIXELS_PER_UNIT = 100.f;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Sprite& o) const { return name == o.name; }
    glm::vec2 BoundsSize() const { return size / PIXELS_PER_UNIT; }
};

}  // namespace engine
