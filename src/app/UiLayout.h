#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace engine {
class Button;
class TextInput;
}  // namespace engine

namespace app {

// Where an interface object lands on its canvas: its centre, size, turn and alpha, in canvas
// units (1080 x 1920, origin at the centre, y up), after its parents' positions, scales and
// turns about z.
struct UiPlacement {
    const engine::SceneObject* object;
    glm::vec2 center;
    glm::vec2 scale;      // accumulated scale (size is multiplied by it)
    float angleDegrees;   // accumulated turn about z
    int canvasOrder;
    int sequence;         // drawing order within its canvas
    const engine::SceneObject* canvas = nullptr;  // the object whose canvas sets the order
};

// Maps between canvas units and the game viewport's pixels (y down). The authored canvas
// (1080 x 1920) fits whole into the safe area, centred; a taller or wider safe area shows more
// canvas round it, and the viewport beyond the safe area more still.
class CanvasMapping {
public:
    // A viewport that is safe all over.
    explicit CanvasMapping(glm::vec2 viewport) : CanvasMapping(viewport, {0.f, 0.f}, viewport) {}
    CanvasMapping(glm::vec2 viewport, glm::vec2 safeOrigin, glm::vec2 safeSize);
    // The authored canvas itself, one pixel a unit: the layout as the scenes were written.
    static CanvasMapping Authored();

    float PixelsPerUnit() const { return _ppu; }
    glm::vec2 ToPixels(glm::vec2 canvas) const { return {_center.x + canvas.x * _ppu, _center.y - canvas.y * _ppu}; }
    glm::vec2 ToCanvas(glm::vec2 pixels) const {
        return {(pixels.x - _center.x) / _ppu, (_center.y - pixels.y) / _ppu};
    }
    glm::vec2 Viewport() const { return _viewport; }
    // Half the safe area in canvas units, centred on the canvas origin: at least 540 x 960.
    glm::vec2 SafeHalfExtent() const { return _safeHalf; }
    // The whole viewport in canvas units: its lower-left and upper-right corners.
    glm::vec2 ViewportLow() const { return ToCanvas({0.f, _viewport.y}); }
    glm::vec2 ViewportHigh() const { return ToCanvas({_viewport.x, 0.f}); }

private:
    glm::vec2 _viewport;
    glm::vec2 _center;  // the canvas origin, in viewport pixels
    glm::vec2 _safeHalf;
    float _ppu;
};

// Every active object of every screen canvas in drawing order: canvases by sorting order
// (equal orders in scene order), then parents before children in child order. A canvas is
// found anywhere in the tree; it fills the screen whatever its own placement. A canvas
// nested in another canvas keeps its parent's placement but sorts by its own order.
//
// On a screen taller than the authored canvas, each element keeps to the edge it was written
// near (see UiLayout.cpp); one that covers the whole canvas stretches over the whole viewport.
// The placements are then in the screen's canvas units, as `screen` maps them to pixels.
std::vector<UiPlacement> LayoutInterface(const engine::Scene& scene,
                                         const CanvasMapping& screen = CanvasMapping::Authored());

// The world-space canvases (panels over the duellists): each with its objects in drawing
// order. Their placements are in the canvas's own units; the front end projects each
// object's world position instead.
struct WorldCanvasLayout {
    const engine::SceneObject* canvas;
    std::vector<UiPlacement> items;
};
std::vector<WorldCanvasLayout> LayoutWorldCanvases(const engine::Scene& scene);

// Whether a canvas point lies inside the object's rectangle (UIRect) at its placement.
bool ContainsPoint(const UiPlacement& placement, glm::vec2 canvasPoint);

// What a tap at a canvas point reaches. The topmost hit among visible pictures and controls
// decides: a control on it or on one of its parents is reached, a plain picture on top
// (a panel over a menu) catches the tap. Text labels let taps through.
struct UiHit {
    engine::Button* button = nullptr;
    engine::TextInput* input = nullptr;
    explicit operator bool() const { return button || input; }
};
UiHit HitTest(const std::vector<UiPlacement>& layout, glm::vec2 canvasPoint);

}  // namespace app
