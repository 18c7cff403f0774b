#include "app/PixelCentres.h"

#include <cmath>

namespace app {
namespace {
constexpr float ROOM = 1.f / 16.f;  // pixels
// Past this many centres in its box a triangle is not searched: a sliver that long and thin
// and yet between the centres is rare, and searching it would cost more than drawing it.
constexpr float MOST_SEARCHED = 16.f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

bool HoldsAPixelCentre(const glm::vec2 (&p)[3]) {
    // The centres (x + 0.5, y + 0.5) in the triangle's box, with the room.
    const glm::vec2 low = glm::min(p[0], glm::min(p[1], p[2])) - 0.5f - ROOM;
    const glm::vec2 high = glm::max(p[0], glm::max(p[1], p[2])) - 0.5f + ROOM;
    const glm::vec2 first = glm::ceil(low), last = glm::floor(high);
    if (last.x < first.x || last.y < first.y) return false;
    if ((last.x - first.x + 1.f) * (last.y - first.y + 1.f) > MOST_SEARCHED) return true;
    const float area = Cross(p[1] - p[0], p[2] - p[0]);
    if (area == 0.f) return true;  // no inside to search: left to the renderer
    const float turn = area > 0.f ? 1.f : -1.f;
    const auto holds = [&](glm::vec2 at) {
        const glm::vec2 centre = at + 0.5f;
        for (int i = 0; i < 3; ++i) {
            const glm::vec2 edge = p[(i + 1) % 3] - p[i];
            const float side = turn * Cross(edge, centre - p[i]);  // grows with the edge's length
            if (side < 0.f && side < -ROOM * glm::length(edge)) return false;
        }
        return true;
    };
    // Most triangles hold the centre nearest their middle: that one first.
    const glm::vec2 middle = glm::clamp(glm::round((p[0] + p[1] + p[2]) / 3.f - 0.5f), first, last);
    if (holds(middle)) return true;
    for (float y = first.y; y <= last.y; y += 1.f)
        for (float x = first.x; x <= last.x; x += 1.f)
            if (holds({x, y})) return true;
    return false;
}

}  // namespace app
