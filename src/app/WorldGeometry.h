#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "app/CameraProjection.h"
#include "platform/core/Scene.h"
#include "platform/presentation/MeshShape.h"

namespace app {

// One screen-space triangle with its colour.
struct ScreenTriangle {
    glm::vec2 p[3];
    glm::vec4 color;
};

// What one solid's triangles are made from this frame: its shape and where it stands.
struct WorldPiece {
    const engine::MeshShape* shape = nullptr;
    glm::mat4 placement{1.f};  // the object's world matrix
    engine::MeshKind kind = engine::MeshKind::Box;
    glm::vec3 size{1.f};
    glm::vec4 color{1.f};
    bool emissive = false;
    bool backdrop = false;
    bool operator==(const WorldPiece&) const = default;
};

// Where a solid's pixels can fall on the screen, with some room: a box of pixels.
struct ScreenBox {
    glm::vec2 low{0.f}, high{0.f};
    bool Overlaps(const ScreenBox& o) const {
        return low.x < o.high.x && o.low.x < high.x && low.y < o.high.y && o.low.y < high.y;
    }
};

// Turns the world's solids (MeshShape) into lit, projected triangles in drawing order.
// Large flat pieces (the sky, the ground and the rings painted on it) are the backdrop:
// they come first, the upright ones farthest first, then the lying ones from the lowest up
// (scene order on equal heights), so nothing standing on the ground is painted over by it.
// Solids come after, whole, farthest object first (their faces in any order: the unit solids
// are convex, so the faces turned to the eye never overlap). Triangles are clipped at the near
// plane, so a ground reaching behind the camera keeps its near part. Faces turned away are
// dropped (both sides of flat pieces are kept); mirrored solids keep their outside. Solids that
// cannot show make no triangles: those wholly off the screen, and those wholly behind an opaque
// solid drawn after them (an eye of a wizard seen from behind, hidden by his head).
class WorldGeometry {
public:
    // Flat pieces wider than this (world units) belong to the backdrop.
    static constexpr float BACKDROP_EXTENT = 4.f;

    // Collect, then Emit every piece.
    void Build(const engine::Scene& scene, const CameraProjection& camera);
    // Finds and orders the scene's solids as seen from the camera, without making triangles.
    void Collect(const engine::Scene& scene, const CameraProjection& camera);
    // The solids in drawing order (the sky's own piece left out).
    const std::vector<WorldPiece>& Pieces() const { return _pieces; }
    // Where each of Pieces() can show on the screen.
    const std::vector<ScreenBox>& Bounds() const { return _bounds; }
    // Makes Triangles() those of Pieces() whose mark in `marked` is `which` (pieces past its
    // end count as unmarked), in drawing order. A piece is left out as hidden only behind
    // another of the same choice.
    void Emit(const std::vector<bool>& marked, bool which);
    const std::vector<ScreenTriangle>& Triangles() const { return _triangles; }
    // Of Triangles(), the first BackdropCount() are the backdrop.
    std::size_t BackdropCount() const { return _backdropCount; }
    // The colour of the largest upright, unlit backdrop piece (the sky), when there is one; that
    // piece itself is left out, the front end paints the sky all round.
    const std::optional<glm::vec4>& SkyColor() const { return _sky; }

private:
    // A corner of a unit solid placed in the world this frame; taken into view only when a
    // triangle turned to the eye has it (about half of a round solid's corners).
    struct Corner {
        glm::vec3 world, view;
        bool seen;    // view, inView and screen are set
        bool inView;  // inside the guarded view volume: projected without clipping
        glm::vec2 screen;
    };
    // An opaque solid drawn after others, by a ball inside it (less a margin of pixels): what
    // lies wholly behind that ball from the eye cannot show.
    struct Occluder {
        std::size_t index;  // in _pieces
        glm::vec3 center;
        float radius;
    };
    void FindOccluders(const std::vector<bool>& marked, bool which);
    void FindBounds();
    // Whether the piece whose corners were just placed lies wholly behind an occluder drawn
    // after it.
    bool Hidden(std::size_t index, const glm::vec3& center) const;
    void EmitPiece(std::size_t index);

    std::optional<CameraProjection> _camera;
    std::vector<Corner> _corners;
    std::vector<Occluder> _occluders;
    std::vector<WorldPiece> _pieces;
    std::vector<ScreenBox> _bounds;
    std::vector<ScreenTriangle> _triangles;
    std::size_t _backdropCount = 0;
    std::optional<glm::vec4> _sky;
};

}  // namespace app
