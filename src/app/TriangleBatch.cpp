/*
 * Turns shapes into coloured triangles, held as one list of vertices and one of indices into it.
 * Discs, glows, rings, stars, rectangles and lines all end in AddVertex and AddTriangle, so they
 * pile up in call order until Clear empties both lists. Full circles take their corner count from
 * SegmentsFor, while AddFan steps by angle. AddPolyline joins quads into a strip and uses AddFan
 * for its caps and sharp bends.
 */
#include "app/TriangleBatch.h"

#include <algorithm>
#include <cmath>

#include "app/CircleSegments.h"

namespace app {
namespace {
constexpr float PI = 3.14159265f;
}

void TriangleBatch::Clear() {
    _vertices.clear();
    _indices.clear();
}

// The returned index, unlike a pointer into the list, survives the list growing; it holds until
// Clear.
int TriangleBatch::AddVertex(const Vertex& v) {
    _vertices.push_back(v);
    return static_cast<int>(_vertices.size()) - 1;
}

void TriangleBatch::AddTriangle(int a, int b, int c) {
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
}

void TriangleBatch::AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
    const int i = AddVertex({a, color});
    AddVertex({b, color});
    AddVertex({c, color});
    AddTriangle(i, i + 1, i + 2);
}

// The corners must run round the quad in order, since it is split along the diagonal from a to c.
void TriangleBatch::AddQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec4 color) {
    const int i = AddVertex({a, color});
    AddVertex({b, color});
    AddVertex({c, color});
    AddVertex({d, color});
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i, i + 2, i + 3);
}

void TriangleBatch::AddRect(glm::vec2 center, glm::vec2 size, float angleDegrees, glm::vec4 color) {
    const float a = angleDegrees * PI / 180.f;
    // Half the width and half the height as turned vectors. At angle 0 a 10 x 4 rectangle gives
    // (5, 0) and (0, 2), so its corners lie at ±5 and ±2 from the centre.
    const glm::vec2 ax{std::cos(a) * size.x * 0.5f, std::sin(a) * size.x * 0.5f};
    const glm::vec2 ay{-std::sin(a) * size.y * 0.5f, std::cos(a) * size.y * 0.5f};
    AddQuad(center - ax - ay, center + ax - ay, center + ax + ay, center - ax + ay, color);
}

int TriangleBatch::SegmentsFor(float radius) {
    // Small ones (sparks of a few pixels) need only as many as keep the rim within a fifth of
    // a pixel of the circle.
    const int round = std::clamp(static_cast<int>(radius * 0.8f) + 10, 12, 48);
    // The upper limit grows with the radius: 12 for radius 2, 18 for 10, 48 from about 48 on.
    // SMALLEST must not exceed 12, or std::clamp gets crossed bounds.
    return std::clamp(SegmentsWithin(radius, ROUND_WITHIN), SMALLEST, round);
}

void TriangleBatch::AddDisc(glm::vec2 center, float radius, glm::vec4 color) {
    if (!(radius > 0.f)) return;
    // One colour: fanned from a corner of its rim, the polygon takes two triangles fewer than
    // from its middle.
    const int n = SegmentsFor(radius);
    int first = 0;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * PI * static_cast<float>(i) / static_cast<float>(n);
        const int at = AddVertex({center + radius * glm::vec2(std::cos(a), std::sin(a)), color});
        if (i == 0) first = at;
    }
    // Twelve corners give ten triangles, all sharing the first corner.
    for (int i = 1; i + 1 < n; ++i) AddTriangle(first, first + i, first + i + 1);
}

void TriangleBatch::AddGlow(glm::vec2 center, float radius, glm::vec4 color) {
    if (!(radius > 0.f)) return;
    // Two rings: a bright core falling off to nothing, so the glow looks round, not conical.
    const int n = SegmentsFor(radius);
    // At 0.45 of the radius an even fade would still have 0.55 of the alpha; 0.45 makes the core
    // fall faster than the outer ring.
    const glm::vec4 mid{color.r, color.g, color.b, color.a * 0.45f};
    // Keeps the colour and drops only the alpha, so the blend outwards does not darken.
    const glm::vec4 edge{color.r, color.g, color.b, 0.f};
    const int c = AddVertex({center, color});
    for (int i = 0; i < n; ++i) {
        const float a = 2 * PI * static_cast<float>(i) / static_cast<float>(n);
        const glm::vec2 dir{std::cos(a), std::sin(a)};
        AddVertex({center + dir * radius * 0.45f, mid});
        AddVertex({center + dir * radius, edge});
    }
    for (int i = 0; i < n; ++i) {
        // Corners lie in pairs after the centre, inner then outer. The modulo joins the last pair
        // to the first: with n = 12, step 11 runs from c + 23 to c + 1.
        const int in0 = c + 1 + 2 * i, out0 = in0 + 1;
        const int in1 = c + 1 + 2 * ((i + 1) % n), out1 = in1 + 1;
        AddTriangle(c, in0, in1);
        AddTriangle(in0, out0, out1);
        AddTriangle(in0, out1, in1);
    }
}

void TriangleBatch::AddRing(glm::vec2 center, float inner, float outer, glm::vec4 color) {
    if (!(outer > inner) || inner < 0.f) return;
    // Both rims use the outer one's count, so their corners pair up.
    const int n = SegmentsFor(outer);
    const int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < n; ++i) {
        const float a = 2 * PI * static_cast<float>(i) / static_cast<float>(n);
        const glm::vec2 dir{std::cos(a), std::sin(a)};
        AddVertex({center + dir * inner, color});
        AddVertex({center + dir * outer, color});
    }
    for (int i = 0; i < n; ++i) {
        const int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
        AddTriangle(a, a + 1, b + 1);
        AddTriangle(a, b + 1, b);
    }
}

void TriangleBatch::AddStar(glm::vec2 center, float radius, float angleDegrees, int points, glm::vec4 color) {
    if (!(radius > 0.f) || points < 2) return;
    const int n = points * 2;  // tips at the even corners, the inner ones between
    int first = 0;
    for (int i = 0; i < n; ++i) {
        const float a = angleDegrees * PI / 180.f + PI * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? radius : radius * 0.42f;
        // Angle 0 puts the first tip at negative y, and growing angles turn towards positive x.
        const int at = AddVertex({center + r * glm::vec2(std::sin(a), -std::cos(a)), color});
        if (i == 0) first = at;
    }
    // One colour: a triangle for each tip and a fan over the inner polygon, two fewer than a
    // fan from the middle.
    const auto corner = [&](int i) { return first + (i + n) % n; };
    for (int tip = 0; tip < n; tip += 2) AddTriangle(corner(tip - 1), corner(tip), corner(tip + 1));
    // Five points give five tips and three inner triangles (inner = 3, 5, 7). With two points the
    // tips already meet and this adds none.
    for (int inner = 3; inner + 2 < n; inner += 2) AddTriangle(corner(1), corner(inner), corner(inner + 2));
}

// Only the directions of `from` and `to` count, and the fan takes the shorter way between them:
// 170 to -170 degrees becomes a sweep of 20, not -340.
void TriangleBatch::AddFan(glm::vec2 center, glm::vec2 from, glm::vec2 to, float radius, glm::vec4 color) {
    float a0 = std::atan2(from.y, from.x), a1 = std::atan2(to.y, to.x);
    float sweep = a1 - a0;
    while (sweep > PI) sweep -= 2 * PI;
    while (sweep < -PI) sweep += 2 * PI;
    // Steps of at most 15 degrees, so a sweep of 20 takes two.
    const int n = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (PI / 12.f))));
    const int c = AddVertex({center, color});
    for (int i = 0; i <= n; ++i) {
        const float a = a0 + sweep * static_cast<float>(i) / static_cast<float>(n);
        AddVertex({center + radius * glm::vec2(std::cos(a), std::sin(a)), color});
        if (i > 0) AddTriangle(c, c + i, c + i + 1);
    }
}

void TriangleBatch::AddPolyline(const std::vector<glm::vec2>& input, float width, glm::vec4 color) {
    if (input.empty() || !(width > 0.f)) return;
    const float r = width * 0.5f;
    std::vector<glm::vec2> p;
    // Dropping points within half a unit of the last one kept leaves no zero-length segment, which
    // would normalise to NaN below.
    for (const glm::vec2& q : input)
        if (std::isfinite(q.x) && std::isfinite(q.y) && (p.empty() || glm::length(q - p.back()) > 0.5f)) p.push_back(q);
    if (p.size() < 2) {
        if (!p.empty()) AddDisc(p.front(), r, color);
        return;
    }
    // One strip with mitred bends; sharp bends get a round joint on their outer side, so no
    // piece is covered twice except a sliver inside a sharp bend (see-through lines stay even).
    std::vector<glm::vec2> dir(p.size() - 1), nrm(p.size() - 1);
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        dir[i] = glm::normalize(p[i + 1] - p[i]);
        // The direction turned a quarter: (1, 0) gives (0, 1). Left edges lie at plus this normal,
        // right edges at minus.
        nrm[i] = {-dir[i].y, dir[i].x};
    }
    auto quad = [&](glm::vec2 l0, glm::vec2 r0, glm::vec2 l1, glm::vec2 r1) {
        const int i = AddVertex({l0, color});
        AddVertex({r0, color});
        AddVertex({r1, color});
        AddVertex({l1, color});
        AddTriangle(i, i + 1, i + 2);
        AddTriangle(i, i + 2, i + 3);
    };
    // Round caps: two quarter fans each, behind the start and beyond the end.
    AddFan(p.front(), nrm.front(), -dir.front(), r, color);
    AddFan(p.front(), -dir.front(), -nrm.front(), r, color);
    glm::vec2 prevL = p.front() + nrm.front() * r, prevR = p.front() - nrm.front() * r;
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const glm::vec2 a = nrm[i - 1], b = nrm[i];
        // True for bends under 60 degrees. A full reversal must not get here, as a + b would be
        // zero.
        if (glm::dot(dir[i - 1], dir[i]) > 0.5f) {
            const glm::vec2 m = glm::normalize(a + b);
            // Lengthens the mitre to keep the width even through the bend: at nearly 60 degrees, r
            // = 2 gives about 2.31.
            const float k = r / std::max(glm::dot(m, b), 0.5f);
            quad(prevL, prevR, p[i] + m * k, p[i] - m * k);
            prevL = p[i] + m * k;
            prevR = p[i] - m * k;
            continue;
        }
        quad(prevL, prevR, p[i] + a * r, p[i] - a * r);
        // Positive when the line bends towards its normal, which puts the gap on the other side.
        // From (1, 0) to (0, 1) it is 1, and the fan fills from (0, -1) to (1, 0).
        const float turn = dir[i - 1].x * dir[i].y - dir[i - 1].y * dir[i].x;
        if (turn > 0.f) AddFan(p[i], -a, -b, r, color);
        else AddFan(p[i], a, b, r, color);
        prevL = p[i] + b * r;
        prevR = p[i] - b * r;
    }
    quad(prevL, prevR, p.back() + nrm.back() * r, p.back() - nrm.back() * r);
    // Going by way of the direction fixes the side: one fan across the half turn could sweep back
    // over the line.
    AddFan(p.back(), -nrm.back(), dir.back(), r, color);
    AddFan(p.back(), dir.back(), nrm.back(), r, color);
}

}  // namespace app
