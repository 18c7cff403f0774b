#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace app {

// Coloured (optionally textured) triangles collected for one geometry call, in viewport
// pixels. Shapes are built from triangles: discs, soft glows, stars, thick polylines with
// round joints. Colours are straight (not premultiplied) RGBA in 0..1.
class TriangleBatch {
public:
    struct Vertex {
        glm::vec2 position;
        glm::vec4 color;
        glm::vec2 uv{0.f};
    };

    void Clear();
    bool Empty() const { return _indices.empty(); }
    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }

    int AddVertex(const Vertex& v);
    void AddTriangle(int a, int b, int c);
    void AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);
    void AddQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec4 color);  // a-b-c-d around
    void AddRect(glm::vec2 center, glm::vec2 size, float angleDegrees, glm::vec4 color);
    void AddDisc(glm::vec2 center, float radius, glm::vec4 color);
    // Full colour at the centre fading to transparent at the radius.
    void AddGlow(glm::vec2 center, float radius, glm::vec4 color);
    void AddRing(glm::vec2 center, float innerRadius, float outerRadius, glm::vec4 color);
    void AddStar(glm::vec2 center, float radius, float angleDegrees, int points, glm::vec4 color);
    // A pie slice from direction `from` to direction `to` (the short way round).
    void AddFan(glm::vec2 center, glm::vec2 from, glm::vec2 to, float radius, glm::vec4 color);
    // A thick line through the points with round caps and bends; each spot is covered once,
    // but for a sliver inside sharp bends, so see-through lines look even.
    void AddPolyline(const std::vector<glm::vec2>& points, float width, glm::vec4 color);

    // Segments for a circle of this pixel radius: enough to look round, few when small.
    static int SegmentsFor(float radius);
    static constexpr float ROUND_WITHIN = 0.2f;  // pixels between a small circle and its rim
    static constexpr int SMALLEST = 6;

private:
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace app
