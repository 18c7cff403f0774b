#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

// A polyline drawn through its vertices, in the object's own space (so its parent's
// placement and scale decide where the line shows). Higher sorting order draws later.
class LineStrip : public Component {
    ENGINE_CLONEABLE(LineStrip)
public:
    int sortingOrder = 0;
    float width = 12.f;  // canvas units on an interface (whatever the scale), world units in the world
    glm::vec4 color{1.f};
    bool uiSpace = true;  // placed on a canvas (units of the interface) or in the world

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    void SetVertexCount(int count);
    void SetVertex(int index, const glm::vec3& v);
    // All of them at once (a strip redrawn whole every frame).
    void SetVertices(std::span<const glm::vec3> vertices) { _vertices.assign(vertices.begin(), vertices.end()); }
    const std::vector<glm::vec3>& Vertices() const { return _vertices; }

private:
    std::vector<glm::vec3> _vertices;
};

}  // namespace engine
