/*
 * Creates the drawing aids for a rune on an existing shape panel and wires them into a new
 * RuneGuide. The line strips are children of the shape's own object and so share its coordinates,
 * while the labels belong to the panel and the canvas.
 */
#include "content/RuneGuideUi.h"

#include "content/UiBuilder.h"
#include "platform/presentation/LineStrip.h"

namespace content {

RuneGuide& BuildRuneGuide(const ShapePanel& panel, engine::SceneObject& canvas, glm::vec2 reasonAt) {
    engine::SceneObject& runeSpace = panel.shape->Object();
    auto line = [&](const char* name, float width, glm::vec4 color) -> engine::LineStrip& {
        auto& strip = runeSpace.CreateChild(name).AddComponent<engine::LineStrip>();
        strip.width = width;
        strip.color = color;
        return strip;
    };
    engine::LineStrip& endMark = line("RuneEnd", 9.f, {1.f, 0.45f, 0.2f, 1.f});
    engine::LineStrip& arrow = line("RuneArrow", 13.f, {1.f, 0.85f, 0.3f, 1.f});
    // This object gets no line strip here; the guide receives it as an empty parent.
    engine::SceneObject& traceSpace = runeSpace.CreateChild("RuneTrace");

    auto& guide = panel.panel->AddComponent<RuneGuide>();
    guide._shape = engine::Ref<engine::StrokeShape>(panel.shape);
    guide._detector = engine::Ref<engine::StrokeDetector>(panel.detector);
    guide._arrow = engine::Ref<engine::LineStrip>(arrow);
    guide._endMark = engine::Ref<engine::LineStrip>(endMark);
    guide._traceSpace = engine::Ref<engine::SceneObject>(traceSpace);
    guide._title = engine::Ref<engine::TextLabel>(
        ui::Label(*panel.panel, "RuneTitle", "", {0, -275}, 40.f, ui::GOLD, {600, 56}).GetComponent<engine::TextLabel>());
    // Both labels start with empty text. This one is a child of the canvas, so its position does
    // not depend on the panel's.
    guide._reason = engine::Ref<engine::TextLabel>(
        ui::Label(canvas, "StrokeReason", "", reasonAt, 46.f, {1.f, 0.62f, 0.55f, 1.f}, {900, 70})
            .GetComponent<engine::TextLabel>());
    guide._catalogue = SpellPatternsData::Load();
    return guide;
}

}  // namespace content
