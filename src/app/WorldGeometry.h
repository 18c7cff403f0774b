#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "app/CameraProjection.h"
#include "platform/core/Scene.h"

namespace app {

// One screen-space triangle with its colour and view depth, for drawing back to front.
struct ScreenTriangle {
    glm::vec2 p[3];
    glm::vec4 color;
    float depth;
};

// Turns the world's solids (MeshShape) into lit, projected triangles sorted back to front.
class WorldGeometry {
public:
    void Build(const engine::Scene& scene, const CameraProjection& camera);
    const std::vector<ScreenTriangle>& Triangles() const { return _triangles; }

private:
    std::vector<ScreenTriangle> _triangles;
};

}  // namespace app
