/*
 * Builds interface objects in layers: Group makes a positioned child, Picture and Label add a
 * rectangle and their visual to a Group, and ButtonWithCaption adds a Button to a Picture. Each
 * helper returns the new object, so callers can nest further pieces under it or fetch its
 * components.
 */
#include "content/UiBuilder.h"

#include "platform/presentation/Canvas.h"
#include "platform/presentation/UIRect.h"

namespace content::ui {

engine::SceneObject& Canvas(engine::Scene& scene, const std::string& name, int order) {
    engine::SceneObject& o = scene.CreateObject(name);
    o.AddComponent<engine::Canvas>(order);
    o.AddComponent<engine::UIRect>(glm::vec2(1080.f, 1920.f));
    return o;
}

// Adds no UIRect, so a group only shifts its children; positions given to them count from the
// group's own.
engine::SceneObject& Group(engine::SceneObject& parent, const std::string& name, glm::vec2 pos) {
    engine::SceneObject& o = parent.CreateChild(name);
    o.SetLocalPosition({pos, 0.f});
    return o;
}

engine::SceneObject& Picture(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                             glm::vec2 pos, glm::vec2 size, glm::vec4 color) {
    engine::SceneObject& o = Group(parent, name, pos);
    o.AddComponent<engine::UIRect>(size);
    o.AddComponent<engine::Image>(engine::Sprite{sprite, size}, color);
    return o;
}

engine::SceneObject& Label(engine::SceneObject& parent, const std::string& name, const std::string& text, glm::vec2 pos,
                           float fontSize, glm::vec4 color, glm::vec2 size) {
    engine::SceneObject& o = Group(parent, name, pos);
    o.AddComponent<engine::UIRect>(size);
    o.AddComponent<engine::TextLabel>(text, fontSize, color);
    return o;
}

// The caption is a child centred on the button with the same size, so it moves and hides with it.
// It stays white whatever the button's colour, and an empty caption creates no child.
engine::SceneObject& ButtonWithCaption(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                                       glm::vec2 pos, glm::vec2 size, glm::vec4 color, const std::string& sprite,
                                       float fontSize) {
    engine::SceneObject& o = Picture(parent, name, sprite, pos, size, color);
    o.AddComponent<engine::Button>();
    if (!caption.empty()) Label(o, "Caption", caption, {0, 0}, fontSize, WHITE, size);
    return o;
}

}  // namespace content::ui
