#include "content/DuelUi.h"

#include "content/UiBuilder.h"
#include "platform/presentation/LineStrip.h"
#include "platform/presentation/UIRect.h"

namespace content {

ShapePanel BuildShapePanel(engine::SceneObject& parent, glm::vec2 position) {
    engine::SceneObject& panel = ui::Picture(parent, "ShapePanel", "ui/panel", position, {620, 620}, {1, 1, 1, 0.16f});
    ui::Label(panel, "Hint", "Trace the rune!", {0, 345}, 44.f, {1, 1, 1, 0.9f}, {600, 60});
    engine::SceneObject& shapeObject = panel.CreateChild("Shape");
    shapeObject.SetLocalScale({SHAPE_SCALE, SHAPE_SCALE, 1.f});
    auto& line = shapeObject.AddComponent<engine::LineStrip>();
    line.width = 18.f;
    line.color = {1.f, 0.95f, 0.7f, 1.f};
    auto& shape = shapeObject.AddComponent<engine::StrokeShape>();
    auto& detector = panel.AddComponent<engine::StrokeDetector>();
    detector.shape = engine::Ref<engine::StrokeShape>(shape);
    return {&panel, &shape, &detector};
}

}  // namespace content
