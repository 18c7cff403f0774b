#include "app/WorldGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/presentation/MeshShape.h"

namespace app {
namespace {
using engine::MeshKind;

struct Tri {
    glm::vec3 a, b, c;
};

constexpr int SEGMENTS = 14;
constexpr float PI = 3.14159265f;

// Unit solids centred on the origin, extent 1 along each axis (scaled by the shape's size).
void Box(std::vector<Tri>& out) {
    const glm::vec3 c[8] = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                            {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},  {.5f, .5f, .5f},  {-.5f, .5f, .5f}};
    const int f[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3}, {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
    for (auto& q : f) {
        out.push_back({c[q[0]], c[q[1]], c[q[2]]});
        out.push_back({c[q[0]], c[q[2]], c[q[3]]});
    }
}

glm::vec3 Ring(float a, float r, float y) { return {r * std::cos(a), y, r * std::sin(a)}; }

// A surface of revolution through (radius, height) profile points, bottom to top.
void Lathe(std::vector<Tri>& out, const std::vector<glm::vec2>& profile, bool capBottom, bool capTop) {
    for (int s = 0; s < SEGMENTS; ++s) {
        const float a0 = 2 * PI * s / SEGMENTS, a1 = 2 * PI * (s + 1) / SEGMENTS;
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            const glm::vec3 p00 = Ring(a0, profile[i].x, profile[i].y), p01 = Ring(a1, profile[i].x, profile[i].y);
            const glm::vec3 p10 = Ring(a0, profile[i + 1].x, profile[i + 1].y),
                            p11 = Ring(a1, profile[i + 1].x, profile[i + 1].y);
            if (profile[i].x > 0) out.push_back({p00, p10, p01});
            if (profile[i + 1].x > 0) out.push_back({p01, p10, p11});
        }
        if (capBottom && profile.front().x > 0)
            out.push_back({{0, profile.front().y, 0}, Ring(a0, profile.front().x, profile.front().y),
                           Ring(a1, profile.front().x, profile.front().y)});
        if (capTop && profile.back().x > 0)
            out.push_back({{0, profile.back().y, 0}, Ring(a1, profile.back().x, profile.back().y),
                           Ring(a0, profile.back().x, profile.back().y)});
    }
}

const std::vector<Tri>& UnitMesh(MeshKind kind) {
    static std::vector<Tri> meshes[7];
    auto& m = meshes[static_cast<int>(kind)];
    if (!m.empty()) return m;
    switch (kind) {
        case MeshKind::Box: Box(m); break;
        case MeshKind::Plane:
            m.push_back({{-.5f, -.5f, 0}, {-.5f, .5f, 0}, {.5f, .5f, 0}});
            m.push_back({{-.5f, -.5f, 0}, {.5f, .5f, 0}, {.5f, -.5f, 0}});
            break;
        case MeshKind::Disc: Lathe(m, {{0.5f, 0.f}, {0.5f, 0.f}}, false, true); break;
        case MeshKind::Cylinder: Lathe(m, {{0.5f, -0.5f}, {0.5f, 0.5f}}, true, true); break;
        case MeshKind::Cone: Lathe(m, {{0.5f, -0.5f}, {0.f, 0.5f}}, true, false); break;
        case MeshKind::Sphere:
        case MeshKind::Capsule: {
            // A capsule is two half spheres (a quarter of its height each) joined by a tube.
            const bool capsule = kind == MeshKind::Capsule;
            std::vector<glm::vec2> profile;
            const int rings = 8;
            for (int i = 0; i <= rings; ++i) {
                const float t = -PI / 2 + PI * static_cast<float>(i) / rings;
                const float r = 0.5f * std::cos(t);
                if (!capsule) {
                    profile.push_back({r, 0.5f * std::sin(t)});
                    continue;
                }
                const float ry = 0.25f * std::sin(t);
                if (i <= rings / 2) profile.push_back({r, ry - 0.25f});
                if (i >= rings / 2) profile.push_back({r, ry + 0.25f});
            }
            Lathe(m, profile, false, false);
            break;
        }
    }
    return m;
}

const glm::vec3 LIGHT = glm::normalize(glm::vec3(-0.4f, 0.8f, -0.45f));

void Emit(const engine::MeshShape& shape, const engine::GameObject& object, const CameraProjection& camera,
          std::vector<ScreenTriangle>& out) {
    glm::mat4 m = object.LocalToWorld();
    glm::vec3 size = shape.size;
    if (shape.kind == MeshKind::Disc) size.y = 1.f;  // a flat disc: no thickness
    const glm::mat4 scale = glm::scale(glm::mat4(1.f), size);
    const glm::mat4 full = m * scale;
    for (const Tri& t : UnitMesh(shape.kind)) {
        const glm::vec3 a = glm::vec3(full * glm::vec4(t.a, 1.f));
        const glm::vec3 b = glm::vec3(full * glm::vec4(t.b, 1.f));
        const glm::vec3 c = glm::vec3(full * glm::vec4(t.c, 1.f));
        glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (!(len > 1e-9f)) continue;
        n /= len;
        auto pa = camera.Project(a), pb = camera.Project(b), pc = camera.Project(c);
        if (!pa || !pb || !pc) continue;
        // Keep faces that turn towards the camera (screen winding), flat shapes both ways.
        const glm::vec2 e1 = glm::vec2(*pb) - glm::vec2(*pa), e2 = glm::vec2(*pc) - glm::vec2(*pa);
        const float wind = e1.x * e2.y - e1.y * e2.x;
        const bool flat = shape.kind == MeshKind::Plane || shape.kind == MeshKind::Disc;
        if (!flat && wind > 0.f) continue;
        glm::vec4 color = shape.color;
        if (!shape.emissive) {
            const float ndl = std::abs(flat ? glm::dot(n, LIGHT) : std::max(0.f, glm::dot(n, LIGHT)));
            const float light = 0.55f + 0.45f * ndl;
            color = glm::vec4(glm::vec3(color) * light, color.a);
        }
        out.push_back({{glm::vec2(*pa), glm::vec2(*pb), glm::vec2(*pc)}, color, (pa->z + pb->z + pc->z) / 3.f});
    }
}

void Walk(const engine::GameObject& o, const CameraProjection& camera, std::vector<ScreenTriangle>& out) {
    if (!o.ActiveSelf()) return;
    for (auto* shape : o.GetComponents<engine::MeshShape>())
        if (shape->Enabled()) Emit(*shape, o, camera, out);
    for (auto& c : o.Children()) Walk(*c, camera, out);
}
}  // namespace

void WorldGeometry::Build(const engine::Scene& scene, const CameraProjection& camera) {
    _triangles.clear();
    for (auto& root : scene.Roots()) Walk(*root, camera, _triangles);
    std::stable_sort(_triangles.begin(), _triangles.end(),
                     [](const ScreenTriangle& a, const ScreenTriangle& b) { return a.depth > b.depth; });
}

}  // namespace app
