#include "app/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/presentation/Button.h"
#include "platform/presentation/Canvas.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/TextInput.h"
#include "platform/presentation/UIRect.h"

namespace app {
namespace {
constexpr float DEG = 3.14159265f / 180.f;

glm::vec2 Rotate(glm::vec2 v, float degrees) {
    const float c = std::cos(degrees * DEG), s = std::sin(degrees * DEG);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void Visit(const engine::SceneObject& o, glm::vec2 center, glm::vec2 scale, float angle, int order,
           const engine::SceneObject* canvas, int& seq, std::vector<UiPlacement>& out) {
    out.push_back({&o, center, scale, angle, order, seq++, canvas});
    for (auto& c : o.Children()) {
        if (!c->ActiveSelf() || c->IsDestroying()) continue;
        const auto* childCanvas = c->GetComponent<engine::Canvas>();
        if (childCanvas && childCanvas->worldSpace) continue;  // found by the world pass
        const int childOrder = childCanvas ? childCanvas->sortingOrder : order;
        const glm::vec2 at = center + Rotate(glm::vec2(c->LocalPosition()) * scale, angle);
        Visit(*c, at, scale * glm::vec2(c->LocalScale()), angle + c->LocalEulerAngles().z, childOrder,
              childCanvas ? c.get() : canvas, seq, out);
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

std::vector<UiPlacement> LayoutInterface(const engine::Scene& scene) {
    std::vector<UiPlacement> out;
    int seq = 0;
    for (auto& root : scene.Roots())
        FindCanvases(*root, false, [&](const engine::SceneObject& o, const engine::Canvas& canvas) {
            Visit(o, {0, 0}, {1, 1}, 0.f, canvas.sortingOrder, &o, seq, out);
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
            Visit(o, {0, 0}, {1, 1}, 0.f, canvas.sortingOrder, &o, seq, layout.items);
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
