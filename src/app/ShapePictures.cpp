/*
 * Spots batches that repeat from frame to frame and swaps them for a picture in the texture atlas.
 * Draw finds the batch among the remembered shapes by its bytes and, once it has held long enough,
 * has it measured by Bounds, rasterised by Paint and placed in the atlas; on failure the triangles
 * go to the draw list as before. The ages rest on a frame counter that EndFrame advances, so it
 * has to run once a frame, after the last Draw.
 */
#include "app/ShapePictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/ColorBytes.h"

namespace app {
namespace {
// Corners in fixed point, SUB units a pixel: the software renderer cuts them to whole pixels
// (and keeps a half for the pixels' centres); others keep a fine grid.
constexpr std::int64_t WHOLE_SUB = 2, FINE_SUB = 512;

// 64 bits wide because Cross multiplies two differences: at 512 units a pixel, 4000 pixels are
// about two million units, whose square is far past 32 bits.
struct Point {
    std::int64_t x, y;
};

// The cast cuts towards zero, so with whole corners 10.9 becomes 10 and is stored as 20; on the
// fine grid it becomes 5581.
Point Fixed(glm::vec2 p, bool wholePixelCorners) {
    if (wholePixelCorners)
        return {static_cast<std::int64_t>(static_cast<int>(p.x)) * WHOLE_SUB,
                static_cast<std::int64_t>(static_cast<int>(p.y)) * WHOLE_SUB};
    return {std::llround(p.x * FINE_SUB), std::llround(p.y * FINE_SUB)};
}

// Twice the signed area of the triangle a, b, c. With y pointing down it is positive when the
// three run clockwise on the screen, and zero when c lies on the line through a and b.
std::int64_t Cross(const Point& a, const Point& b, std::int64_t cx, std::int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// The pixels on an edge belong to the triangle on its top or left side, as the renderer decides.
bool TopLeft(const Point& a, const Point& b, bool clockwise) {
    // Going clockwise with y down, a top edge runs to the right and a left edge runs upwards; the
    // other winding reverses both.
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Plain division rounds towards zero, which would shift pixels left of or above the origin: -1 / 2
// gives 0, while this gives -1. The divisor must be positive.
std::int64_t FloorDiv(std::int64_t v, std::int64_t d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }
}  // namespace

void ShapePictures::Bounds(const TriangleBatch& batch, bool wholePixelCorners, glm::ivec2& origin, glm::ivec2& size) {
    const std::int64_t sub = wholePixelCorners ? WHOLE_SUB : FINE_SUB;
    Point lo{INT64_MAX, INT64_MAX}, hi{INT64_MIN, INT64_MIN};
    // Goes by the indices, so a vertex that no triangle uses doesn't widen the box.
    for (int i : batch.Indices()) {
        const Point p = Fixed(batch.Vertices()[static_cast<std::size_t>(i)].position, wholePixelCorners);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (batch.Indices().empty()) {
        origin = size = glm::ivec2(0);
        return;
    }
    // The low side is rounded down and the high side up, by adding sub - 1 first. On the fine
    // grid, 700 to 1600 gives origin 1 and end 4, so 3 pixels.
    origin = {static_cast<int>(FloorDiv(lo.x, sub)), static_cast<int>(FloorDiv(lo.y, sub))};
    size =
        glm::ivec2(static_cast<int>(FloorDiv(hi.x + sub - 1, sub)), static_cast<int>(FloorDiv(hi.y + sub - 1, sub))) -
        origin;
}

std::optional<std::vector<std::uint32_t>> ShapePictures::Paint(const TriangleBatch& batch, glm::ivec2 origin,
                                                               glm::ivec2 size, bool wholePixelCorners) {
    const std::int64_t sub = wholePixelCorners ? WHOLE_SUB : FINE_SUB;
    const auto& vertices = batch.Vertices();
    const auto& indices = batch.Indices();
    std::vector<glm::vec4> px(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), glm::vec4(0.f));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const TriangleBatch::Vertex* v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = &vertices[static_cast<std::size_t>(indices[t + static_cast<std::size_t>(k)])];
        // In 8 bits, as the renderer is handed it.
        glm::vec4 color[3];
        for (int k = 0; k < 3; ++k)
            color[k] = glm::vec4(ColorByte(v[k]->color.r), ColorByte(v[k]->color.g), ColorByte(v[k]->color.b),
                                 ColorByte(v[k]->color.a)) /
                       255.f;
        // The fill below uses one colour per triangle, so a single triangle with a gradient gives
        // up the whole picture.
        if (color[0] != color[1] || color[1] != color[2]) return std::nullopt;
        const Point d0 = Fixed(v[0]->position, wholePixelCorners), d1 = Fixed(v[1]->position, wholePixelCorners),
                    d2 = Fixed(v[2]->position, wholePixelCorners);
        const std::int64_t area = Cross(d0, d1, d2.x, d2.y);
        if (area == 0 || color[0].a <= 0.f) continue;
        const bool clockwise = area > 0;
        const std::int64_t sign = clockwise ? 1 : -1;
        // A centre lying exactly on an edge gives 0. The bias of -1 turns that into a miss unless
        // the edge is a top or left one, so two triangles sharing an edge light such a pixel once;
        // twice would show as a seam in translucent shapes.
        const std::int64_t bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1, bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1,
                           bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;
        // Clamping to the box keeps the index into px in range even if the caller's box is smaller
        // than the triangle.
        const int x0 = std::max(origin.x, static_cast<int>(FloorDiv(std::min({d0.x, d1.x, d2.x}), sub)));
        const int y0 = std::max(origin.y, static_cast<int>(FloorDiv(std::min({d0.y, d1.y, d2.y}), sub)));
        const int x1 =
            std::min(origin.x + size.x, static_cast<int>(FloorDiv(std::max({d0.x, d1.x, d2.x}) + sub - 1, sub)));
        const int y1 =
            std::min(origin.y + size.y, static_cast<int>(FloorDiv(std::max({d0.y, d1.y, d2.y}) + sub - 1, sub)));
        const glm::vec4 c = color[0];
        for (int y = y0; y < y1; ++y) {
            const std::int64_t cy = y * sub + sub / 2;
            for (int x = x0; x < x1; ++x) {
                const std::int64_t cx = x * sub + sub / 2;
                if (sign * Cross(d1, d2, cx, cy) + bias0 < 0 || sign * Cross(d2, d0, cx, cy) + bias1 < 0 ||
                    sign * Cross(d0, d1, cx, cy) + bias2 < 0)
                    continue;
                // Laid over what is there, in straight alpha.
                glm::vec4& d = px[static_cast<std::size_t>(y - origin.y) * static_cast<std::size_t>(size.x) +
                                  static_cast<std::size_t>(x - origin.x)];
                // Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75. The division by a
                // can't be by zero, as triangles with zero alpha were skipped above.
                const float a = c.a + d.a * (1.f - c.a);
                d = glm::vec4((glm::vec3(c) * c.a + glm::vec3(d) * d.a * (1.f - c.a)) / a, a);
            }
        }
    }
    std::vector<std::uint32_t> argb(px.size());
    for (std::size_t i = 0; i < px.size(); ++i)
        argb[i] = static_cast<std::uint32_t>(ColorByte(px[i].a)) << 24 |
                  static_cast<std::uint32_t>(ColorByte(px[i].r)) << 16 |
                  static_cast<std::uint32_t>(ColorByte(px[i].g)) << 8 | ColorByte(px[i].b);
    return argb;
}

void ShapePictures::MakePicture(Shape& shape, const TriangleBatch& batch) {
    glm::ivec2 origin, size;
    Bounds(batch, _wholePixelCorners, origin, size);
    if (size.x <= 0 || size.y <= 0 || size.x > TextureAtlas::LARGEST || size.y > TextureAtlas::LARGEST) {
        shape.tried = true;
        return;
    }
    // Leaves tried unset, unlike the size test above, whose answer can't change for the same
    // triangles.
    if (!_atlas.RoomToSpare(size.x, size.y)) return;  // asked again next frame
    shape.tried = true;
    const auto pixels = Paint(batch, origin, size, _wholePixelCorners);
    if (!pixels || !_atlas.Place(pixels->data(), size.x, size.y, shape.region, shape.placed, true)) {
        shape.region = {};
        return;
    }
    shape.topLeft = glm::vec2(origin);
}

void ShapePictures::Draw(DrawList& list, const TriangleBatch& batch) {
    if (batch.Empty()) return;
    const auto& vertices = batch.Vertices();
    const auto& indices = batch.Indices();
    // The counts are compared first so that memcmp stays inside both arrays. A corner moved by the
    // smallest fraction makes a new shape, which starts its wait from the beginning.
    auto it = std::find_if(_shapes.begin(), _shapes.end(), [&](const Shape& s) {
        return s.vertices.size() == vertices.size() && s.indices.size() == indices.size() &&
               std::memcmp(s.vertices.data(), vertices.data(), vertices.size() * sizeof(vertices[0])) == 0 &&
               std::memcmp(s.indices.data(), indices.data(), indices.size() * sizeof(indices[0])) == 0;
    });
    if (it == _shapes.end()) {
        Shape fresh;
        fresh.vertices = vertices;
        fresh.indices = indices;
        fresh.firstSeen = _frame;
        _shapes.push_back(std::move(fresh));
        it = std::prev(_shapes.end());
    }
    Shape& shape = *it;
    shape.lastSeen = _frame;
    // A picture the atlas dropped is made again once the shape has held again.
    if (shape.region.texture && !_atlas.Holds(shape.placed)) {
        shape.tried = false;
        shape.region = {};
        shape.firstSeen = _frame;
    }
    // A shape first seen in frame 10 is drawn as triangles in frames 10 to 13 and tried as a
    // picture in frame 14.
    if (!shape.tried && _frame - shape.firstSeen >= HOLD_FRAMES) MakePicture(shape, batch);
    if (shape.region.texture) {
        list.AddRect(shape.topLeft, glm::vec2(shape.region.size), shape.region, glm::vec4(1.f));
        ++_picturesDrawn;
        return;
    }
    list.Add(batch, {nullptr, SDL_BLENDMODE_BLEND});
}

// Missing a single frame is enough to be forgotten. Run before the frame's draws, this would erase
// all shapes, since their lastSeen is still the frame before.
void ShapePictures::EndFrame() {
    std::erase_if(_shapes, [&](const Shape& s) { return s.lastSeen < _frame; });
    ++_frame;
}

}  // namespace app
