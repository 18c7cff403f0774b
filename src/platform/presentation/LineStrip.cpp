/*
 * Resizes and writes a polyline's points, ignoring indices out of range.
 */
#include "platform/presentation/LineStrip.h"

namespace engine {

void LineStrip::SetVertexCount(int count) {
    // A negative count empties the strip; growing it adds points at the origin.
    _vertices.resize(count > 0 ? static_cast<std::size_t>(count) : 0u, glm::vec3(0.f));
}

void LineStrip::SetVertex(int index, const glm::vec3& v) {
    if (index < 0 || index >= VertexCount()) return;
    _vertices[static_cast<std::size_t>(index)] = v;
}

}  // namespace engine
