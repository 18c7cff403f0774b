#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/CameraProjection.h"
#include "app/DrawList.h"
#include "app/GameViewport.h"
#include "app/ShapePictures.h"
#include "app/TriangleBatch.h"
#include "app/UiLayout.h"
#include "app/WorldGeometry.h"
#include "app/WorldLayer.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Scene.h"

namespace engine {
class Button;
class Image;
class LineStrip;
class ParticleEffect;
class StrokeShape;
class TextInput;
class TextLabel;
}  // namespace engine

namespace app {

class SpriteCache;
class TextRenderer;

// Draws one frame of a scene into the game viewport: the backdrop colour, the
// world seen from the live camera's blended pose (solids back to front, then particles,
// world labels, world lines and world-space panels, farthest first), the interface canvases
// in their order, then what the front end adds on top (the player's ink, a notice).
// It reads the scene and changes nothing in it; what it remembers between frames (which
// particle effect has which scatter, where a trail has been) is its own.
class SceneRenderer {
public:
    // The shipped font runs wider than the narrow fonts phone games use; labels are set this
    // much smaller so their text fits the boxes the screens were laid out with.
    static constexpr float FONT_SCALE = 0.9f;

    struct InkStroke {
        std::vector<glm::vec2> points;  // viewport pixels
        float alpha = 1.f;
    };
    // What the front end draws besides the scene.
    struct Overlay {
        std::vector<InkStroke> ink;
        const engine::Button* pressed = nullptr;     // the button a finger holds down
        const engine::TextInput* editing = nullptr;  // the field being typed into
        bool caretOn = false;
        std::string notice;  // a message to the player over the game
        float noticeAlpha = 0.f;
    };

    SceneRenderer(SDL_Renderer* renderer, TextRenderer& text, SpriteCache& sprites);

    // unscaledDelta advances the camera blend (real seconds).
    void Draw(const engine::Scene* scene, const GameViewport& view, float unscaledDelta, const Overlay& overlay);

    // Geometry calls that drew the last frame on the screen: one per run of the same material.
    int DrawCalls() const { return _drawCalls; }
    // Geometry calls that drew the world layer again in the last frame (none while it is copied).
    int WorldLayerCalls() const { return _layerCalls; }
    // Triangles handed to the renderer for the screen in the last frame (each costs OpenGL's
    // software rasteriser its setup, whatever its size).
    std::size_t Triangles() const { return _triangles; }
    // The world's triangles drawn in the last frame besides those in the world layer.
    std::size_t WorldTriangles() const { return _world.Triangles().size(); }
    // How often the still part of the world has been drawn into its layer.
    long WorldLayerRedraws() const { return _layer.Redraws(); }
    // The renderer lost its target textures: the world layer is drawn again.
    void ForgetWorldLayer() { _layer.Forget(); }
    // How many still shapes of the interface have been drawn from their pictures.
    long ShapePicturesDrawn() const { return _shapes.PicturesDrawn(); }
    // The canvas-to-pixel mapping of the last frame drawn.
    const CanvasMapping& Mapping() const { return _mapping; }

    static constexpr glm::vec4 BACKDROP_TOP{0.30f, 0.22f, 0.52f, 1.f};
    static constexpr glm::vec4 BACKDROP_BOTTOM{0.11f, 0.07f, 0.22f, 1.f};
    static constexpr glm::vec4 LETTERBOX{0.05f, 0.03f, 0.09f, 1.f};

private:
    // Where an interface object is drawn: its centre in pixels, pixels per canvas unit along
    // each axis (its accumulated scale included, signs kept), its turn, and pixels per canvas
    // unit without its own scale (for line widths).
    struct Frame {
        glm::vec2 center;
        glm::vec2 pxPerUnit;
        float angleDegrees;
        float unitPx;
    };
    struct EffectMemory {
        engine::Lifetime::Token token;
        std::uint32_t seed = 0;
        std::deque<std::pair<double, glm::vec3>> trail;  // running time, position
        long lastSeen = 0;
    };
    struct Light {
        glm::vec2 at;
        float radius;
        glm::vec4 color;
    };
    struct WorldItem {
        float depth;
        int kind;  // 0 particles, 1 label, 2 line, 3 world canvas
        const void* what;
    };

    void DrawBackdrop(glm::vec2 size);
    void DrawGradient(glm::vec2 size, glm::vec4 top, glm::vec4 bottom);
    void DrawGlow(glm::vec2 center, float radius, glm::vec4 color, bool additive);
    void DrawWorld(const engine::Scene& scene, glm::vec2 size, float unscaledDelta);
    // The world's triangles made last, opaque ones without blending.
    void DrawSolids();
    // The additive glows gathered from a layer's effects.
    void DrawLights();
    void CollectWorld(const engine::SceneObject& o, std::vector<WorldItem>& items);
    void DrawWorldParticles(const engine::ParticleEffect& fx);
    void DrawWorldLabel(const engine::TextLabel& label);
    void DrawWorldLine(const engine::LineStrip& line);
    void DrawWorldCanvas(const WorldCanvasLayout& layout);

    void DrawElement(const engine::SceneObject& o, const Frame& f, const Overlay& overlay);
    void DrawImage(const engine::Image& image, const engine::SceneObject& o, const Frame& f, const Overlay& overlay);
    void DrawRadialFill(const TextureRegion& region, const Frame& f, glm::vec2 px, float fill, glm::vec4 color);
    void DrawLabel(const engine::TextLabel& label, const engine::SceneObject& o, const Frame& f,
                   const Overlay& overlay);
    void DrawSelection(glm::vec2 center, glm::vec2 size);
    void DrawFieldText(const engine::TextInput& input, const engine::SceneObject& o, const Frame& f,
                       const Overlay& overlay);
    // The sorting order of the object's line strip (0 without one).
    static int LineOrder(const engine::SceneObject& o);
    void DrawLines(const engine::SceneObject& o, const Frame& f);
    void DrawStrokeGuide(const engine::StrokeShape& shape, const engine::LineStrip* style, const Frame& f);
    void DrawUiLine(const engine::LineStrip& line, const Frame& f);
    void DrawUiParticles(const engine::ParticleEffect& fx, const Frame& f);
    void DrawOverlay(const Overlay& overlay);

    EffectMemory& Remember(const engine::ParticleEffect& fx, glm::vec3 position);
    void DrawParticles(const engine::ParticleEffect& fx, EffectMemory& memory,
                       const std::function<bool(glm::vec3 offset, glm::vec2& px, float& pxPerUnit)>& place,
                       const std::function<bool(glm::vec3 at, glm::vec2& px, float& pxPerUnit)>& placeTrail,
                       float unitScale);
    void Flush(TriangleBatch& batch, SDL_BlendMode mode, SDL_Texture* texture = nullptr);
    // Blended interface shapes that may hold still (a rune's guide, a line).
    void DrawShape(TriangleBatch& batch);
    static glm::vec2 LocalToPixels(const Frame& f, glm::vec2 local);

    SDL_Renderer* _renderer;
    TextRenderer& _text;
    SpriteCache& _sprites;
    bool _softwareRenderer;  // SDL's own rasteriser, which rounds corners down to whole pixels
    CanvasMapping _mapping{{1, 1}};
    std::optional<CameraProjection> _camera;
    WorldGeometry _world;
    WorldLayer _layer;
    TextureRegion _white;  // the atlas's white texel this frame
    int _layerCalls = 0;
    TriangleBatch _batch, _glow;
    DrawList _list;
    ShapePictures _shapes;
    std::vector<Light> _lights;
    std::vector<SDL_Color> _solidColors;  // per world triangle
    std::vector<std::uint8_t> _blends;    // per world triangle, whether it is drawn blended
    int _drawCalls = 0;
    std::size_t _triangles = 0;
    std::map<const void*, EffectMemory> _effects;
    std::vector<WorldCanvasLayout> _worldCanvases;
    long _frame = 0;
    std::uint32_t _nextSeed = 1;
};

}  // namespace app
