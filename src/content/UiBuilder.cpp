#include "content/UiBuilder.h"

#include "platform/presentation/Canvas.h"
#include "platform/presentation/UIRect.h"

namespace content::ui {

engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int order) {
    engine::GameObject& o = scene.CreateObject(name);
    o.AddComponent<engine::Canvas>(order);
    o.AddComponent<engine::UIRect>(glm::vec2(1080.f, 1920.f));
    return o;
}

engine::GameObject& Group(engine::GameObject& parent, const std::string& name, glm::vec2 pos) {
    engine::GameObject& o = parent.CreateChild(name);
    o.SetLocalPosition({pos, 0.f});
    return o;
}

engine::GameObject& Picture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                            glm::vec2 pos, glm::vec2 size, glm::vec4 color) {
    engine::GameObject& o = Group(parent, name, pos);
    o.AddComponent<engine::UIRect>(size);
    o.AddComponent<engine::Image>(engine::Sprite{sprite, size}, color);
    return o;
}

engine::GameObject& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                          glm::vec2 pos, float fontSize, glm::vec4 color, glm::vec2 size) {
    engine::GameObject& o = Group(parent, name, pos);
    o.AddComponent<engine::UIRect>(size);
    o.AddComponent<engine::TextLabel>(text, fontSize, color);
    return o;
}

engine::GameObject& ButtonWithCaption(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                      glm::vec2 pos, glm::vec2 size, glm::vec4 color, const std::string& sprite,
                                      float fontSize) {
    engine::GameObject& o = Picture(parent, name, sprite, pos, size, color);
    o.AddComponent<engine::Button>();
    if (!caption.empty()) Label(o, "Caption", caption, {0, 0}, fontSize, WHITE, size);
    return o;
}

}  // namespace content::ui
