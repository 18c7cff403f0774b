#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

// Strokes made from a shape, for the input tests: points along the shape's polyline, put on
// the screen (pixels, y down) at a chosen place and size, optionally with a wobble.
namespace stroke_traces {

using Points = std::vector<glm::vec2>;

// The spell "Storm Prism": a triangle traced from its top, anticlockwise.
inline const Points TRIANGLE{{0.f, 0.78f}, {-1.f, -0.78f}, {1.f, -0.78f}, {0.f, 0.78f}};
// An open, lopsided shape whose reverse is a different stroke.
inline const Points HOOK{{-1.f, 1.f}, {-1.f, -1.f}, {1.f, -1.f}, {1.f, 0.f}};

// `perSegment` points on every segment, then the last point. Each point is pushed off the
// line by `wobble` x |sin(pi x waves x t)| to the left of the direction of travel (inwards for
// an anticlockwise shape), so the corners and the bounding box stay where they are.
inline Points Along(const Points& shape, int perSegment, float wobble = 0.f, int waves = 3) {
    Points out;
    for (std::size_t i = 0; i + 1 < shape.size(); ++i) {
        const glm::vec2 a = shape[i], b = shape[i + 1];
        const glm::vec2 d = b - a;
        const glm::vec2 left = glm::length(d) > 0.f ? glm::vec2(-d.y, d.x) / glm::length(d) : glm::vec2(0.f);
        for (int k = 0; k < perSegment; ++k) {
            const float t = float(k) / float(perSegment);
            const float push = wobble * std::fabs(std::sin(3.14159265f * float(waves) * t));
            out.push_back(a + d * t + left * push);
        }
    }
    out.push_back(shape.back());
    return out;
}

// Shape coordinates (y up) to screen pixels (y down): x' = origin.x + scale.x * x,
// y' = origin.y - scale.y * y.
inline Points ToScreen(const Points& shape, glm::vec2 scale = glm::vec2(200.f), glm::vec2 origin = {540.f, 960.f}) {
    Points out;
    for (const glm::vec2& p : shape) out.push_back({origin.x + scale.x * p.x, origin.y - scale.y * p.y});
    return out;
}

inline Points Reversed(Points points) { return Points(points.rbegin(), points.rend()); }

// Exactly `count` points spread evenly over the list (first and last kept).
inline Points Thinned(const Points& points, int count) {
    Points out;
    for (int i = 0; i < count; ++i)
        out.push_back(points[std::size_t(std::lround(double(i) * double(points.size() - 1) / double(count - 1)))]);
    return out;
}

}  // namespace stroke_traces
