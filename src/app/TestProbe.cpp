/*
 * Builds one JSON snapshot of the active scene by laying out its interface once and walking the
 * placements. That same layout serves the boxes, the rune's points and the hit tests, so they
 * agree with each other. Positions go from canvas to touch coordinates through the game object.
 * With no active scene, the scene is -1 and both lists stay empty, while the notice and profile
 * are still filled in.
 */
#include "app/TestProbe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "app/UiLayout.h"
#include "platform/core/SceneManager.h"
#include "platform/input/StrokeShape.h"
#include "platform/presentation/Button.h"
#include "platform/presentation/TextLabel.h"
#include "platform/presentation/UIRect.h"
#include "platform/store/Profile.h"

namespace app {
namespace {

// Turns v about the origin: (1, 0) by 90 degrees gives (0, 1).
glm::vec2 Turned(glm::vec2 v, float degrees) {
    const float a = degrees * 3.14159265f / 180.f;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

nlohmann::json Point(glm::vec2 p) { return {p.x, p.y}; }

// A key not saved yet reads as 0.
int SavedInt(const char* key) { return engine::Profile::Has(key) ? engine::Profile::ReadInt(key) : 0; }

}  // namespace

std::string TestProbe::Describe(const App& game) {
    nlohmann::json out;
    const engine::Scene* scene = engine::SceneManager::Active();
    out["scene"] = scene ? scene->BuildIndex() : -1;
    out["objects"] = nlohmann::json::array();
    out["rune"] = nlohmann::json::array();
    if (scene) {
        const auto layout = LayoutInterface(*scene, game.Viewport().Mapping());
        for (const UiPlacement& p : layout) {
            const auto* shape = p.object->GetComponent<engine::StrokeShape>();
            // The first shape with two or more points wins. This comes before the scale test
            // below, so a shrunken object can still supply the rune.
            if (out["rune"].empty() && shape && shape->Points()->size() >= 2)
                for (const glm::vec2& q : *shape->Points())
                    out["rune"].push_back(Point(game.CanvasToTouch(p.center + Turned(q * p.scale, p.angleDegrees))));
            // Taken without sign, so a mirrored object (scale -1) still counts as shown.
            if (std::abs(p.scale.x) < 0.5f || std::abs(p.scale.y) < 0.5f) continue;
            const auto* rect = p.object->GetComponent<engine::UIRect>();
            if (!rect) continue;
            // Starts inside out, so the first corner sets both ends. The box encloses the turned
            // rectangle: 100 by 40 turned 90 degrees spans 40 by 100 on the canvas.
            glm::vec2 lo{1e9f}, hi{-1e9f};
            const glm::vec2 half = 0.5f * rect->size * glm::abs(p.scale);
            for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
                const glm::vec2 at = game.CanvasToTouch(p.center + Turned(corner * half, p.angleDegrees));
                lo = glm::min(lo, at);
                hi = glm::max(hi, at);
            }
            nlohmann::json item{{"name", p.object->Name()}, {"center", Point(game.CanvasToTouch(p.center))},
                                {"box", {lo.x, lo.y, hi.x, hi.y}}};
            if (const auto* label = p.object->GetComponent<engine::TextLabel>()) item["text"] = label->text;
            // Left out for objects without an enabled button, so a missing key differs from false.
            if (auto* button = p.object->GetComponent<engine::Button>(); button && button->Enabled())
                item["reachable"] = HitTest(layout, p.center).button == button;
            out["objects"].push_back(std::move(item));
        }
    }
    out["notice"] = game.Notice();
    out["profile"] = {{"coins", SavedInt("PlayerCoins")},
                      {"allTimeWins", SavedInt("AllTimeWins")},
                      {"currentWins", SavedInt("CurrentWins")},
                      {"name", engine::Profile::Has("PlayerName") ? engine::Profile::ReadString("PlayerName") : ""}};
    // By default dump() throws on a string that is not valid UTF-8.
    return out.dump();
}

}  // namespace app
