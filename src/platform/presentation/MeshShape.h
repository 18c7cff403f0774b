#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

enum class MeshKind { Box, Sphere, Cylinder, Cone, Capsule, Plane, Disc };

// A simple solid drawn in the world at the object's placement: the game's models, arenas and
// projectiles are built from these. size is the extent along each local axis, in world units
// (before the object's scale).
class MeshShape : public Component {
    ENGINE_CLONEABLE(MeshShape)
public:
    MeshShape() = default;
    MeshShape(MeshKind kind, glm::vec3 size, glm::vec4 color) : kind(kind), size(size), color(color) {}
    MeshKind kind = MeshKind::Box;
    glm::vec3 size{1.f};
    glm::vec4 color{1.f};
    // Emissive shapes ignore lighting (glows, projectiles).
    bool emissive = false;
};

}  // namespace engine
