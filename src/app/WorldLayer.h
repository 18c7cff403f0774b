#pragma once

#include <SDL.h>

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "app/DrawList.h"
#include "app/TextureAtlas.h"
#include "app/WorldGeometry.h"
#include "platform/presentation/CameraSystem.h"

namespace app {

// The sky and the world's solids that stand still, drawn once into a texture of the viewport's
// size and copied to the screen each frame until something that feeds them changes: the camera,
// the viewport's size, the sky's colours, or a held piece's shape, placement or colour. The
// layer holds the pieces that stood still since the last frame, except those that could overlap
// on the screen a piece drawn over the copy that comes before them in the drawing order (a
// wizard's arm): the pieces drawn over the copy keep their order, and a held piece changes
// places only with pieces it shares no pixel with, so the painter's order is kept exactly.
// While the camera moves nothing is held.
class WorldLayer {
public:
    // What the picture depends on besides the pieces.
    struct View {
        engine::CameraSystem::Pose pose;
        glm::ivec2 size{0};
        glm::vec4 skyTop{0.f}, skyBottom{0.f};
        bool operator==(const View& o) const;
    };
    // This frame's use of the layer: whether it stands for the sky and the pieces marked in
    // `held`, and whether it has to be drawn again first.
    struct Plan {
        bool use = false;
        bool redraw = false;
        std::vector<bool> held;
    };

    explicit WorldLayer(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~WorldLayer();
    WorldLayer(const WorldLayer&) = delete;
    WorldLayer& operator=(const WorldLayer&) = delete;

    // Called once per frame with the pieces in drawing order and where each can show.
    const Plan& Prepare(const View& view, const std::vector<WorldPiece>& pieces, const std::vector<ScreenBox>& bounds);
    // Draws the list (the sky and the held pieces, nothing else) into the layer after a Plan
    // asked for it; returns the geometry calls, or -1 when the layer cannot be drawn (the
    // frame then draws the world directly).
    int Redraw(DrawList& list);
    // The layer's picture, to be copied to the viewport without blending.
    TextureRegion Region() const { return {_texture, {0.f, 0.f}, {1.f, 1.f}, _textureSize}; }
    // Drops the picture (the renderer lost its targets); the next still frame draws it again.
    void Forget() { _valid = false; }
    // How often the layer has been drawn.
    long Redraws() const { return _redraws; }

private:
    bool EnsureTexture(glm::ivec2 size);
    // Marks in `held` the pieces `wanted` that overlap no unmarked piece before them.
    void Split(const std::vector<ScreenBox>& bounds, const std::vector<bool>& wanted, std::vector<bool>& held);

    SDL_Renderer* _renderer;
    SDL_Texture* _texture = nullptr;
    glm::ivec2 _textureSize{0};
    bool _valid = false;
    View _heldView;
    std::vector<WorldPiece> _held;  // in drawing order
    bool _seenLast = false;
    View _lastView;
    std::vector<WorldPiece> _last;         // in last frame's order
    std::vector<WorldPiece> _lastByShape;  // the same sorted by shape, when the order changed
    int _moreStill = 0;             // frames in a row in which more pieces could be held than are
    Plan _plan;
    std::vector<bool> _still, _wanted, _could;
    std::vector<ScreenBox> _over;  // scratch: the unmarked pieces' boxes
    long _redraws = 0;
};

}  // namespace app
