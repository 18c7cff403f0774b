#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "app/DrawList.h"
#include "app/TextureAtlas.h"
#include "app/TriangleBatch.h"

namespace app {

// Flat shapes of the interface that come out the same frame after frame (a rune's guide on
// the pad, the opponent's rune on his board: a few hundred triangles each) are drawn, once
// they have held for a few frames, from a picture of their triangles: one quad instead of
// triangles that the software renderer fills pixel by pixel through its slowest path, and
// that cost every renderer their vertex work. The picture holds what the triangles would
// leave blended one after another (in straight alpha, so laying it over the screen comes to
// the same), covering the pixels the renderer would light: on the software renderer, which
// cuts corners to whole pixels, those whose centres the cut triangles hold. A shape that
// changes is drawn as triangles again until it holds once more. The pictures are spares of
// the atlas: without room, the triangles are drawn.
class ShapePictures {
public:
    static constexpr int HOLD_FRAMES = 4;

    ShapePictures(TextureAtlas& atlas, bool wholePixelCorners) : _atlas(atlas), _wholePixelCorners(wholePixelCorners) {}

    // Adds the batch (untextured, blended) to the list: as its picture once it has been the
    // same for HOLD_FRAMES frames, otherwise as its triangles.
    void Draw(DrawList& list, const TriangleBatch& batch);
    // Forgets the shapes not drawn in this frame.
    void EndFrame();
    // How many shapes were drawn from their pictures since the start.
    long PicturesDrawn() const { return _picturesDrawn; }

    // What the triangles leave over a clear background, in straight-alpha ARGB, for the box
    // of whole pixels from `origin`; none when a triangle's corners differ in colour.
    static std::optional<std::vector<std::uint32_t>> Paint(const TriangleBatch& batch, glm::ivec2 origin,
                                                           glm::ivec2 size, bool wholePixelCorners);
    // The whole pixels the batch's triangles may light.
    static void Bounds(const TriangleBatch& batch, bool wholePixelCorners, glm::ivec2& origin, glm::ivec2& size);

private:
    struct Shape {
        std::vector<TriangleBatch::Vertex> vertices;
        std::vector<int> indices;
        long firstSeen = 0, lastSeen = 0;
        bool tried = false;  // a picture was made, or cannot be
        std::uint64_t placed = 0;
        TextureRegion region;
        glm::vec2 topLeft{0.f};
    };
    void MakePicture(Shape& shape, const TriangleBatch& batch);

    TextureAtlas& _atlas;
    bool _wholePixelCorners;
    std::vector<Shape> _shapes;
    long _frame = 0;
    long _picturesDrawn = 0;
};

}  // namespace app
