#include "app/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/presentation/Button.h"
#include "platform/presentation/Canvas.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/Screen.h"
#include "platform/presentation/TextInput.h"
#include "platform/presentation/UIRect.h"

namespace app {
namespace {
constexpr float DEG = 3.14159265f / 180.f;

glm::vec2 Rotate(glm::vec2 v, float degrees) {
    const float c = std::cos(degrees * DEG), s = std::sin(degrees * DEG);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Where the interface keeps on a screen taller than the authored canvas. The middle band
// frames the duellists (panels there follow them) and stays centred; elements in the outer
// bands keep their distance to their edge; between the two the shift grows in proportion, so
// elements that were apart never come together and one that moves across never jumps.
constexpr float CENTRED_BAND = 420.f;  // canvas units from the centre
constexpr float EDGE_BAND = 560.f;

float EdgeShift(float y, float spare) {
    const float t = std::clamp((std::abs(y) - CENTRED_BAND) / (EDGE_BAND - CENTRED_BAND), 0.f, 1.f);
    return std::copysign(spare * t, y);
}

// How a screen canvas's elements meet the screen; none below an element already placed.
struct Anchoring {
    float spare;                  // canvas units above and below the authored canvas
    glm::vec2 viewLow, viewHigh;  // the whole viewport in canvas units
};

// A folder only gathers elements: each of its children keeps to an edge by itself.
bool IsFolder(const engine::SceneObject& o) {
    if (o.GetComponent<engine::Canvas>()) return true;
    return !o.GetComponent<engine::UIRect>() && glm::vec2(o.LocalPosition()) == glm::vec2(0.f);
}

// An element written to cover the whole canvas (a backdrop, a shade) covers the whole viewport.
bool CoversCanvas(const engine::SceneObject& o, glm::vec2 center, glm::vec2 scale) {
    const auto* rect = o.GetComponent<engine::UIRect>();
    if (!rect) return false;
    const glm::vec2 half = 0.5f * rect->size * glm::abs(scale);
    const glm::vec2 canvasHalf(0.5f * engine::Screen::Width(), 0.5f * engine::Screen::Height());
    return glm::all(glm::lessThanEqual(glm::abs(center) + canvasHalf, half + 0.5f));
}

void Visit(const engine::SceneObject& o, glm::vec2 center, glm::vec2 scale, float angle, int order,
           const engine::SceneObject* canvas, const Anchoring* anchoring, int& seq, std::vector<UiPlacement>& out) {
    out.push_back({&o, center, scale, angle, order, seq++, canvas});
    for (auto& c : o.Children()) {
        if (!c->ActiveSelf() || c->IsDestroying()) continue;
        const auto* childCanvas = c->GetComponent<engine::Canvas>();
        if (childCanvas && childCanvas->worldSpace) continue;  // found by the world pass
        const int childOrder = childCanvas ? childCanvas->sortingOrder : order;
        glm::vec2 at = center + Rotate(glm::vec2(c->LocalPosition()) * scale, angle);
        glm::vec2 childScale = scale * glm::vec2(c->LocalScale());
        const Anchoring* below = anchoring;
        if (anchoring && !IsFolder(*c)) {
            if (CoversCanvas(*c, at, childScale)) {
                const auto* rect = c->GetComponent<engine::UIRect>();
                const glm::vec2 view = anchoring->viewHigh - anchoring->viewLow;
                at = 0.5f * (anchoring->viewLow + anchoring->viewHigh);
                childScale = glm::max(glm::abs(childScale), view / rect->size) * glm::sign(childScale);
            } else {
                at.y += EdgeShift(at.y, anchoring->spare);
            }
            below = nullptr;
        }
        Visit(*c, at, childScale, angle + c->LocalEulerAngles().z, childOrder, childCanvas ? c.get() : canvas, below,
              seq, out);
    }
}

// Finds canvases of one kind outside any canvas (a canvas inside a canvas is visited with it).
template <class Found>
void FindCanvases(const engine::SceneObject& o, bool worldSpace, Found&& found) {
    if (!o.ActiveSelf() || o.IsDestroying()) return;
    if (const auto* canvas = o.GetComponent<engine::Canvas>(); canvas && canvas->Enabled()) {
        if (canvas->worldSpace == worldSpace) found(o, *canvas);
        if (!canvas->worldSpace || worldSpace) return;
    }
    for (auto& c : o.Children()) FindCanvases(*c, worldSpace, found);
}
}  // namespace

CanvasMapping::CanvasMapping(glm::vec2 viewport, glm::vec2 safeOrigin, glm::vec2 safeSize)
    : _viewport(glm::max(viewport, glm::vec2(1.f))) {
    const glm::vec2 safe = glm::max(safeSize, glm::vec2(1.f));
    _ppu = std::min(safe.x / engine::Screen::Width(), safe.y / engine::Screen::Height());
    _center = safeOrigin + 0.5f * safe;
    _safeHalf = 0.5f * safe / _ppu;
}

CanvasMapping CanvasMapping::Authored() {
    return CanvasMapping(glm::vec2(engine::Screen::Width(), engine::Screen::Height()));
}

std::vector<UiPlacement> LayoutInterface(const engine::Scene& scene, const CanvasMapping& screen) {
    std::vector<UiPlacement> out;
    int seq = 0;
    const Anchoring anchoring{screen.SafeHalfExtent().y - 0.5f * engine::Screen::Height(), screen.ViewportLow(),
                              screen.ViewportHigh()};
    for (auto& root : scene.Roots())
        FindCanvases(*root, false, [&](const engine::SceneObject& o, const engine::Canvas& canvas) {
            Visit(o, {0, 0}, {1, 1}, 0.f, canvas.sortingOrder, &o, &anchoring, seq, out);
        });
    std::stable_sort(out.begin(), out.end(),
                     [](const UiPlacement& a, const UiPlacement& b) { return a.canvasOrder < b.canvasOrder; });
    return out;
}

std::vector<WorldCanvasLayout> LayoutWorldCanvases(const engine::Scene& scene) {
    std::vector<WorldCanvasLayout> out;
    for (auto& root : scene.Roots())
        FindCanvases(*root, true, [&](const engine::SceneObject& o, const engine::Canvas& canvas) {
            WorldCanvasLayout layout{&o, {}};
            int seq = 0;
            Visit(o, {0, 0}, {1, 1}, 0.f, canvas.sortingOrder, &o, nullptr, seq, layout.items);
            out.push_back(std::move(layout));
        });
    return out;
}

bool ContainsPoint(const UiPlacement& p, glm::vec2 point) {
    const auto* rect = p.object->GetComponent<engine::UIRect>();
    if (!rect) return false;
    const glm::vec2 local = Rotate(point - p.center, -p.angleDegrees);
    const glm::vec2 half = 0.5f * rect->size * glm::abs(p.scale);
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
}

UiHit HitTest(const std::vector<UiPlacement>& layout, glm::vec2 point) {
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        const engine::SceneObject& o = *it->object;
        auto* button = o.GetComponent<engine::Button>();
        auto* input = o.GetComponent<engine::TextInput>();
        const auto* image = o.GetComponent<engine::Image>();
        const bool visiblePicture = image && image->Enabled() && image->color.a > 0.02f && image->sprite;
        if (!button && !input && !visiblePicture) continue;
        if (!ContainsPoint(*it, point)) continue;
        // The topmost hit: the first control on it or above it in the hierarchy takes the tap.
        for (const engine::SceneObject* at = &o; at; at = at->Parent()) {
            UiHit hit;
            if (auto* b = at->GetComponent<engine::Button>(); b && b->Enabled()) hit.button = b;
            if (auto* t = at->GetComponent<engine::TextInput>(); t && t->Enabled()) hit.input = t;
            if (hit) return hit;
            if (at->GetComponent<engine::Canvas>()) break;
        }
        return {};
    }
    return {};
}

}  // namespace app
