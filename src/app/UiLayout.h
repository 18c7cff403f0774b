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

// Every active object of every screen canvas in drawing order: canvases by sorting order
// (equal orders in scene order), then parents before children in child order. A canvas is
// found anywhere in the tree; it fills the screen whatever its own placement. A canvas
// nested in another canvas keeps its parent's placement but sorts by its own order.
std::vector<UiPlacement> LayoutInterface(const engine::Scene& scene);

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

// Maps between canvas units and the game viewport's pixels (y down).
struct CanvasMapping {
    glm::vec2 viewport;  // pixels
    float PixelsPerUnit() const { return viewport.y / 1920.f; }
    glm::vec2 ToPixels(glm::vec2 canvas) const {
        return {viewport.x * 0.5f + canvas.x * PixelsPerUnit(), viewport.y * 0.5f - canvas.y * PixelsPerUnit()};
    }
    glm::vec2 ToCanvas(glm::vec2 pixels) const {
        return {(pixels.x - viewport.x * 0.5f) / PixelsPerUnit(), (viewport.y * 0.5f - pixels.y) / PixelsPerUnit()};
    }
};

}  // namespace app
