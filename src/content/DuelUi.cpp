/*
 * Builds the panel on which the player traces a spell and connects its parts. The stroke shape
 * sits on a scaled child, the detector on the panel itself and the prompt on the hint label.
 * Detector and prompt refer to the same shape object, so both follow one spell. The caller gets
 * plain pointers to them and joins them to the player and to the duel's events.
 */
#include "content/DuelUi.h"

#include "content/UiBuilder.h"
#include "duel/RunePrompt.h"
#include "platform/presentation/LineStrip.h"
#include "platform/presentation/UIRect.h"

namespace content {

ShapePanel BuildShapePanel(engine::SceneObject& parent, glm::vec2 position) {
    engine::SceneObject& panel = ui::Picture(parent, "ShapePanel", "ui/panel", position, {620, 620}, {1, 1, 1, 0.16f});
    engine::SceneObject& hint = ui::Label(panel, "Hint", "", {0, 345}, 44.f, {1, 1, 1, 0.9f}, {600, 60});
    hint.GetComponent<engine::TextLabel>()->outlined = true;
    // The ring that fills during the pause after a cast, until the next rune comes.
    engine::SceneObject& track =
        ui::Picture(panel, "NextRune", "ui/circle", {0, 0}, {200, 200}, {0.1f, 0.05f, 0.2f, 0.5f});
    engine::SceneObject& ring = ui::Picture(track, "Fill", "ui/circle", {0, 0}, {200, 200}, {1.f, 0.8f, 0.3f, 0.85f});
    // Laid over the centre of the 200-unit disc, so the fill stands out as a band (200 - 140) / 2
    // = 30 units wide.
    ui::Picture(track, "Middle", "ui/circle", {0, 0}, {140, 140}, {0.1f, 0.05f, 0.2f, 0.7f});
    auto* ringImage = ring.GetComponent<engine::Image>();
    ringImage->fillMethod = engine::FillMethod::Radial;
    ringImage->fillAmount = 0.f;
    track.SetActive(false);
    auto& prompt = hint.AddComponent<RunePrompt>();
    prompt._hint = engine::Ref<engine::TextLabel>(hint.GetComponent<engine::TextLabel>());
    prompt._nextRune = engine::Ref<engine::SceneObject>(track);
    prompt._nextRuneFill = engine::Ref<engine::Image>(ringImage);
    engine::SceneObject& shapeObject = panel.CreateChild("Shape");
    // A spell point at 1 lands 230 units from the middle, inside the panel's half width of 310.
    shapeObject.SetLocalScale({SHAPE_SCALE, SHAPE_SCALE, 1.f});
    auto& line = shapeObject.AddComponent<engine::LineStrip>();
    line.width = 18.f;
    line.color = {1.f, 0.95f, 0.7f, 1.f};
    auto& shape = shapeObject.AddComponent<engine::StrokeShape>();
    auto& detector = panel.AddComponent<engine::StrokeDetector>();
    detector.shape = engine::Ref<engine::StrokeShape>(shape);
    prompt._shape = engine::Ref<engine::StrokeShape>(shape);
    return {&panel, &shape, &detector, &prompt};
}

}  // namespace content
