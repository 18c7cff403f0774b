#include "app/WorldGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/CircleSegments.h"
#include "platform/presentation/MeshShape.h"

namespace app {
namespace {
using engine::MeshKind;

struct Tri {
    glm::vec3 a, b, c;
};

constexpr float PI = 3.14159265f;
// A round solid takes as many segments round as keep its outline within RIM_ERROR pixels of
// the true one, between these two: a ball 40 pixels across keeps them all, a hand 18 across
// takes 10, one under 10 across the fewest.
constexpr int MOST_SEGMENTS = 14, FEWEST_SEGMENTS = 7;
constexpr float RIM_ERROR = 0.5f;

int SegmentsFor(float radiusPixels) {
    return std::clamp(SegmentsWithin(radiusPixels, RIM_ERROR), FEWEST_SEGMENTS, MOST_SEGMENTS);
}

// Rings from pole to pole: about 4 for each 7 segments, an even number so that a capsule's
// two half balls meet at the middle ring.
int RingsFor(int segments) { return 2 * ((4 * segments + 7) / 14); }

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
void Lathe(std::vector<Tri>& out, const std::vector<glm::vec2>& profile, bool capBottom, bool capTop, int segments) {
    const auto angle = [&](int s) { return 2 * PI * static_cast<float>(s) / static_cast<float>(segments); };
    for (int s = 0; s < segments; ++s) {
        const float a0 = angle(s), a1 = angle(s + 1);
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            const glm::vec3 p00 = Ring(a0, profile[i].x, profile[i].y), p01 = Ring(a1, profile[i].x, profile[i].y);
            const glm::vec3 p10 = Ring(a0, profile[i + 1].x, profile[i + 1].y),
                            p11 = Ring(a1, profile[i + 1].x, profile[i + 1].y);
            if (profile[i].x > 0) out.push_back({p00, p10, p01});
            if (profile[i + 1].x > 0) out.push_back({p01, p10, p11});
        }
    }
    // A cap is a flat polygon: fanned from one corner of its rim it takes two triangles fewer
    // than from its middle. The bottom one faces down, the top one up.
    const auto cap = [&](glm::vec2 rim, bool up) {
        if (!(rim.x > 0)) return;
        const glm::vec3 first = Ring(angle(0), rim.x, rim.y);
        for (int s = 1; s + 1 < segments; ++s) {
            const glm::vec3 a = Ring(angle(s), rim.x, rim.y), b = Ring(angle(s + 1), rim.x, rim.y);
            out.push_back(up ? Tri{first, b, a} : Tri{first, a, b});
        }
    };
    if (capBottom) cap(profile.front(), false);
    if (capTop) cap(profile.back(), true);
}

// A unit solid whose triangles share their corners, so each corner is placed and projected
// once per frame however many triangles meet there.
struct Mesh {
    std::vector<glm::vec3> corners;
    std::vector<std::array<int, 3>> triangles;
    float radius = 0.f;  // of the sphere round the origin that holds every corner
};

std::vector<Tri> UnitTriangles(MeshKind kind, int segments, int rings) {
    std::vector<Tri> m;
    switch (kind) {
        case MeshKind::Box: Box(m); break;
        case MeshKind::Plane:
            m.push_back({{-.5f, -.5f, 0}, {-.5f, .5f, 0}, {.5f, .5f, 0}});
            m.push_back({{-.5f, -.5f, 0}, {.5f, .5f, 0}, {.5f, -.5f, 0}});
            break;
        case MeshKind::Disc:
            Lathe(m, {{0.5f, 0.f}, {0.5f, 0.f}}, false, true, segments);
            break;
        case MeshKind::Cylinder:
            Lathe(m, {{0.5f, -0.5f}, {0.5f, 0.5f}}, true, true, segments);
            break;
        case MeshKind::Cone:
            Lathe(m, {{0.5f, -0.5f}, {0.f, 0.5f}}, true, false, segments);
            break;
        case MeshKind::Sphere:
        case MeshKind::Capsule: {
            // A capsule is two half spheres (a quarter of its height each) joined by a tube.
            const bool capsule = kind == MeshKind::Capsule;
            std::vector<glm::vec2> profile;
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
            Lathe(m, profile, false, false, segments);
            break;
        }
    }
    return m;
}

const Mesh& UnitMesh(MeshKind kind, int segments) {
    static Mesh meshes[7][MOST_SEGMENTS + 1];
    Mesh& m = meshes[static_cast<int>(kind)][segments];
    if (!m.triangles.empty()) return m;
    auto corner = [&](const glm::vec3& p) {
        const auto at = std::find(m.corners.begin(), m.corners.end(), p);
        if (at != m.corners.end()) return static_cast<int>(at - m.corners.begin());
        m.corners.push_back(p);
        return static_cast<int>(m.corners.size()) - 1;
    };
    for (const Tri& t : UnitTriangles(kind, segments, RingsFor(segments))) {
        const std::array<int, 3> tri{corner(t.a), corner(t.b), corner(t.c)};
        if (tri[0] != tri[1] && tri[1] != tri[2] && tri[2] != tri[0]) m.triangles.push_back(tri);
    }
    for (const glm::vec3& c : m.corners) m.radius = std::max(m.radius, glm::length(c));
    return m;
}

const glm::vec3 LIGHT = glm::normalize(glm::vec3(-0.4f, 0.8f, -0.45f));

// The view volume widened by a guard band: in front of the near plane and not far outside the
// screen's sides, so no corner projects to the huge coordinates that the rasteriser cannot take.
constexpr float GUARD_BAND = 1.6f;  // the screen's half-width times this
constexpr int PLANES = 5;

// Signed distance of a view-space point inside one side of that volume: near, left, right,
// bottom, top.
float Inside(int plane, const glm::vec3& p, glm::vec2 halfTan) {
    switch (plane) {
        case 0:
            return p.z - CameraProjection::NEAR_PLANE;
        case 1:
            return p.x + p.z * halfTan.x * GUARD_BAND;
        case 2:
            return p.z * halfTan.x * GUARD_BAND - p.x;
        case 3:
            return p.y + p.z * halfTan.y * GUARD_BAND;
        default:
            return p.z * halfTan.y * GUARD_BAND - p.y;
    }
}

bool InView(const glm::vec3& p, glm::vec2 halfTan) {
    for (int plane = 0; plane < PLANES; ++plane)
        if (Inside(plane, p, halfTan) < 0.f) return false;
    return true;
}

// Clips a view-space triangle to the guarded view volume. Returns the polygon's point count
// (0 to 8).
int ClipToView(const glm::vec3 (&in)[3], glm::vec2 halfTan, glm::vec3 (&out)[8]) {
    glm::vec3 a[8], b[8];
    int n = 3;
    for (int i = 0; i < 3; ++i) a[i] = in[i];
    glm::vec3* src = a;
    glm::vec3* dst = b;
    for (int plane = 0; plane < PLANES && n > 0; ++plane) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const glm::vec3& p = src[i];
            const glm::vec3& q = src[(i + 1) % n];
            const float dp = Inside(plane, p, halfTan), dq = Inside(plane, q, halfTan);
            if (dp >= 0.f && m < 8) dst[m++] = p;
            if ((dp >= 0.f) != (dq >= 0.f) && m < 8) dst[m++] = p + (q - p) * (dp / (dp - dq));
        }
        n = m;
        std::swap(src, dst);
    }
    for (int i = 0; i < n; ++i) out[i] = src[i];
    return n;
}

// A solid with what orders it.
struct Ordered {
    WorldPiece piece;
    const engine::SceneObject* object;
    float backdropKey = 0.f;  // for backdrop pieces: drawing order, lowest first
    bool upright = false;
    float area = 0.f;
    float depth = 0.f;  // for solids: the object's distance from the eye
    std::size_t found = 0;  // scene order, which keeps equal keys in place
};

void CollectPieces(const engine::SceneObject& o, glm::vec3 eye, std::vector<Ordered>& out) {
    if (!o.ActiveSelf() || o.IsDestroying()) return;
    for (const auto& component : o.Components()) {
        const auto* shape = engine::ComponentCast<engine::MeshShape>(component.get());
        if (!shape || shape->IsDestroying() || !shape->Enabled() || shape->color.a <= 0.f) continue;
        Ordered p{{shape, o.LocalToWorld(), shape->kind, shape->size, shape->color, shape->emissive, false}, &o};
        p.found = out.size();
        if (shape->kind == MeshKind::Plane || shape->kind == MeshKind::Disc) {
            const glm::mat3 m = glm::mat3(p.piece.placement);
            const glm::vec3 ax = m[0] * shape->size.x;
            const glm::vec3 other = shape->kind == MeshKind::Plane ? m[1] * shape->size.y : m[2] * shape->size.z;
            const float extent = std::max(glm::length(ax), glm::length(other));
            if (extent > WorldGeometry::BACKDROP_EXTENT) {
                const glm::vec3 normal = glm::normalize(glm::cross(ax, other));
                const glm::vec3 at = o.Position();
                p.piece.backdrop = true;
                p.upright = std::abs(normal.y) <= 0.7f;
                p.area = glm::length(ax) * glm::length(other);
                // Upright pieces (the sky) first, farthest first; then lying ones by height.
                p.backdropKey = p.upright ? -1e6f - glm::length(at - eye) : at.y;
            }
        }
        out.push_back(p);
    }
    for (auto& c : o.Children()) CollectPieces(*c, eye, out);
}
}  // namespace

void WorldGeometry::Build(const engine::Scene& scene, const CameraProjection& camera) {
    Collect(scene, camera);
    Emit({}, false);
}

void WorldGeometry::Collect(const engine::Scene& scene, const CameraProjection& camera) {
    _camera = camera;
    _pieces.clear();
    _sky.reset();
    const glm::vec3 eye = camera.Eye();
    std::vector<Ordered> found;
    found.reserve(_pieces.capacity() + 1);  // about as many as last frame
    for (auto& root : scene.Roots()) CollectPieces(*root, eye, found);
    // Solids are drawn whole, farthest first: a part poking into another (a robe's tip inside
    // the chest) stays hidden behind it.
    for (Ordered& p : found)
        if (!p.piece.backdrop) p.depth = glm::length(p.object->Position() - eye);
    std::sort(found.begin(), found.end(), [](const Ordered& a, const Ordered& b) {
        if (a.piece.backdrop != b.piece.backdrop) return a.piece.backdrop;
        if (a.piece.backdrop ? a.backdropKey != b.backdropKey : a.depth != b.depth)
            return a.piece.backdrop ? a.backdropKey < b.backdropKey : a.depth > b.depth;
        return a.found < b.found;
    });
    // The sky is painted by the front end all round; its own picture is left out.
    const Ordered* sky = nullptr;
    for (const Ordered& p : found)
        if (p.piece.backdrop && p.upright && p.piece.emissive && (!sky || p.area > sky->area)) sky = &p;
    if (sky) _sky = sky->piece.color;
    for (const Ordered& p : found)
        if (&p != sky) _pieces.push_back(p.piece);
    FindBounds();
}

namespace {
// How much a linear map stretches lengths at the least and at the most: exact (but for a hair)
// when its columns stand at right angles, as placements made of turns and scales do; otherwise
// it shrinks nothing that is known and stretches at most by its columns' combined length.
struct Stretch {
    float least, most;
};
Stretch StretchOf(const glm::mat3& m) {
    const float a = glm::length(m[0]), b = glm::length(m[1]), c = glm::length(m[2]);
    auto square = [](const glm::vec3& u, const glm::vec3& v, float lu, float lv) {
        return std::abs(glm::dot(u, v)) <= 1e-4f * lu * lv;
    };
    if (square(m[0], m[1], a, b) && square(m[1], m[2], b, c) && square(m[0], m[2], a, c))
        return {std::min({a, b, c}) * 0.999f, std::max({a, b, c}) * 1.001f};
    return {0.f, std::sqrt(a * a + b * b + c * c)};
}

// The share of a unit solid's half extent that a ball round its centre can have and stay inside
// the solid's triangles (the coarser mesh's faces come in that far); 0 for the solids that are
// not counted on to hide others.
float InnerBall(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return 1.f;
        case MeshKind::Cylinder:
            return 0.9f;
        case MeshKind::Sphere:
        case MeshKind::Capsule:
            return 0.8f;
        default:
            return 0.f;
    }
}

// A solid's pixels may reach this far past its exact outline on screen (the software renderer
// rounds corners down to whole pixels); hiding and leaving out keep that much room.
constexpr float PIXEL_ROOM = 2.f;

// Whether the way from the eye to a point passes through the ball: the point is behind the
// ball or inside it.
bool InShadow(const glm::vec3& eye, const glm::vec3& point, const glm::vec3& center, float radius) {
    const glm::vec3 way = point - eye;
    const float t = std::clamp(glm::dot(center - eye, way) / std::max(glm::dot(way, way), 1e-12f), 0.f, 1.f);
    const glm::vec3 off = eye + way * t - center;
    return glm::dot(off, off) <= radius * radius;
}

// Whether a ball (view space) lies wholly outside one side of the view (the screen's sides
// widened by `halfTan`, or in front of the near plane).
bool OutsideView(const glm::vec3& c, float radius, glm::vec2 halfTan) {
    if (c.z + radius < CameraProjection::NEAR_PLANE) return true;
    const float sx = std::sqrt(1.f + halfTan.x * halfTan.x), sy = std::sqrt(1.f + halfTan.y * halfTan.y);
    return (c.x - c.z * halfTan.x) > radius * sx || (-c.x - c.z * halfTan.x) > radius * sx ||
           (c.y - c.z * halfTan.y) > radius * sy || (-c.y - c.z * halfTan.y) > radius * sy;
}

glm::mat4 Full(const WorldPiece& piece) {
    glm::vec3 size = piece.size;
    if (piece.kind == MeshKind::Disc) size.y = 1.f;  // a flat disc: no thickness
    // The placement times a scale: its first three columns scaled.
    glm::mat4 full = piece.placement;
    for (int axis = 0; axis < 3; ++axis) full[axis] *= size[axis];
    return full;
}
}  // namespace

namespace {
bool Chosen(const std::vector<bool>& marked, bool which, std::size_t i) {
    return (i < marked.size() && marked[i]) == which;
}
}  // namespace

void WorldGeometry::FindBounds() {
    // The corners of the box round the unit solid, projected; a solid reaching behind the near
    // plane may show anywhere.
    constexpr float ANYWHERE = 1e30f;
    const CameraProjection& camera = *_camera;
    _bounds.resize(_pieces.size());
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        // The box seen from the camera: its middle and half its three sides.
        const glm::mat4 seen = camera.ToView(Full(_pieces[i]));
        const glm::vec3 middle(seen[3]),
            half[3] = {0.5f * glm::vec3(seen[0]), 0.5f * glm::vec3(seen[1]), 0.5f * glm::vec3(seen[2])};
        ScreenBox box{glm::vec2(ANYWHERE), glm::vec2(-ANYWHERE)};
        for (int k = 0; k < 8; ++k) {
            const glm::vec3 view = middle + ((k & 1) ? half[0] : -half[0]) + ((k & 2) ? half[1] : -half[1]) +
                                   ((k & 4) ? half[2] : -half[2]);
            if (!(view.z >= CameraProjection::NEAR_PLANE)) {
                box = {glm::vec2(-ANYWHERE), glm::vec2(ANYWHERE)};
                break;
            }
            const glm::vec2 screen(camera.ViewToScreen(view));
            box.low = glm::min(box.low, screen);
            box.high = glm::max(box.high, screen);
        }
        _bounds[i] = {box.low - PIXEL_ROOM, box.high + PIXEL_ROOM};
    }
}

void WorldGeometry::FindOccluders(const std::vector<bool>& marked, bool which) {
    // Opaque round or boxy solids, each by the ball inside it less the pixels' room, in front of
    // the near plane.
    _occluders.clear();
    const CameraProjection& camera = *_camera;
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        if (!Chosen(marked, which, i)) continue;
        const WorldPiece& piece = _pieces[i];
        const float share = InnerBall(piece.kind);
        if (piece.backdrop || share <= 0.f || piece.color.a < 1.f) continue;
        const glm::mat4 full = Full(piece);
        const glm::vec3 center(full[3]);
        const float depth = camera.Depth(center);
        const float ball = 0.5f * share * StretchOf(glm::mat3(full)).least;
        if (depth - ball <= CameraProjection::NEAR_PLANE) continue;
        const float radius = ball - PIXEL_ROOM / camera.PixelsPerUnitAt(depth);
        if (radius > 0.f) _occluders.push_back({i, center, radius});
    }
}

bool WorldGeometry::Hidden(std::size_t index, const glm::vec3& center) const {
    // The solids are drawn farthest first, so one drawn later paints over what lies wholly in
    // its shadow. That shadow (the points whose way to the eye passes through the ball) is
    // convex, so a solid is in it when all its corners are.
    const glm::vec3 eye = _camera->Eye();
    for (const Occluder& o : _occluders) {
        if (o.index <= index || !InShadow(eye, center, o.center, o.radius)) continue;
        bool all = true;
        for (const Corner& c : _corners)
            if (!(all = InShadow(eye, c.world, o.center, o.radius))) break;
        if (all) return true;
    }
    return false;
}

void WorldGeometry::EmitPiece(std::size_t index) {
    const WorldPiece& piece = _pieces[index];
    const CameraProjection& camera = *_camera;
    std::vector<Corner>& corners = _corners;
    std::vector<ScreenTriangle>& out = _triangles;
    const glm::vec3 eye = camera.Eye();
    const glm::vec2 halfTan = camera.HalfTangents();
    const glm::mat4 full = Full(piece);
    const glm::vec3 center(full[3]);
    const bool mirrored = glm::determinant(glm::mat3(full)) < 0.f;
    const bool flat = piece.kind == MeshKind::Plane || piece.kind == MeshKind::Disc;
    // How round the solid must look: the radius of its round part (a long thin sleeve is as
    // round as its width), the height as well for a ball.
    const float across = std::max(glm::length(glm::vec3(full[0])), glm::length(glm::vec3(full[2])));
    const float radius =
        0.5f * (piece.kind == MeshKind::Sphere ? std::max(across, glm::length(glm::vec3(full[1]))) : across);
    const glm::vec3 centerView = camera.ToView(center);
    const float depth = centerView.z;
    const int segments =
        depth > CameraProjection::NEAR_PLANE ? SegmentsFor(camera.PixelsPerUnitAt(depth) * radius) : MOST_SEGMENTS;
    const Mesh& mesh = UnitMesh(piece.kind, segments);
    // A solid wholly off the screen (with the pixels' room) makes no triangles.
    const float pixel = 1.f / camera.PixelsPerUnitAt(1.f);
    if (OutsideView(centerView, mesh.radius * StretchOf(glm::mat3(full)).most, halfTan + PIXEL_ROOM * pixel)) return;
    corners.resize(mesh.corners.size());
    for (std::size_t i = 0; i < mesh.corners.size(); ++i) {
        Corner& c = corners[i];
        c.world = glm::vec3(full * glm::vec4(mesh.corners[i], 1.f));
        c.seen = false;
    }
    if (!piece.backdrop && Hidden(index, center)) return;
    const auto see = [&](Corner& c) -> const Corner& {
        if (c.seen) return c;
        c.seen = true;
        c.view = camera.ToView(c.world);
        c.inView = InView(c.view, halfTan);
        if (c.inView) c.screen = glm::vec2(camera.ViewToScreen(c.view));
        return c;
    };
    for (const auto& t : mesh.triangles) {
        const glm::vec3 &a = corners[t[0]].world, &b = corners[t[1]].world, &c = corners[t[2]].world;
        glm::vec3 n = glm::cross(b - a, c - a);
        const float lengthSquared = glm::dot(n, n);
        if (!(lengthSquared > 1e-18f)) continue;
        if (mirrored) n = -n;
        // Turned away: the sign needs no unit normal.
        const bool facing = glm::dot(n, eye - a) > 0.f;
        if (!flat && !facing) continue;
        const Corner &ca = see(corners[t[0]]), &cb = see(corners[t[1]]), &cc = see(corners[t[2]]);
        glm::vec4 color = piece.color;
        if (!piece.emissive) {
            n /= std::sqrt(lengthSquared);
            const float ndl = flat ? std::abs(glm::dot(n, LIGHT)) : std::max(0.f, glm::dot(n, LIGHT));
            const float light = 0.55f + 0.45f * ndl;
            color = glm::vec4(glm::vec3(color) * light, color.a);
        }
        if (ca.inView && cb.inView && cc.inView) {
            out.push_back({{ca.screen, cb.screen, cc.screen}, color});
            continue;
        }
        const glm::vec3 view[3] = {ca.view, cb.view, cc.view};
        glm::vec3 clipped[8];
        const int count = ClipToView(view, halfTan, clipped);
        if (count < 3) continue;
        glm::vec2 screen[8];
        for (int i = 0; i < count; ++i) screen[i] = glm::vec2(camera.ViewToScreen(clipped[i]));
        for (int i = 1; i + 1 < count; ++i) out.push_back({{screen[0], screen[i], screen[i + 1]}, color});
    }
}

void WorldGeometry::Emit(const std::vector<bool>& marked, bool which) {
    _triangles.clear();
    _backdropCount = 0;
    if (!_camera) return;
    FindOccluders(marked, which);
    // A solid's own faces need no order: the faces of a convex solid turned to the eye never
    // overlap (flat pieces have one layer).
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        if (!Chosen(marked, which, i)) continue;
        EmitPiece(i);
        if (_pieces[i].backdrop) _backdropCount = _triangles.size();
    }
}

}  // namespace app
