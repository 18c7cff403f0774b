#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/presentation/Button.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/TextLabel.h"

namespace content {

// Small helpers for laying out interface objects in canvas units (1080 x 1920, origin at the
// centre, y up).
namespace ui {

// Wide and tall enough to cover the whole canvas on any phone shape (a pop-up's catch area).
inline constexpr glm::vec2 COVER{1080.f, 2600.f};

inline constexpr glm::vec4 WHITE{1.f, 1.f, 1.f, 1.f};
inline constexpr glm::vec4 INK{0.16f, 0.12f, 0.26f, 1.f};
inline constexpr glm::vec4 GOLD{1.f, 0.80f, 0.25f, 1.f};
inline constexpr glm::vec4 PANEL{0.20f, 0.14f, 0.36f, 0.92f};
inline constexpr glm::vec4 SHADE{0.05f, 0.03f, 0.10f, 0.70f};
inline constexpr glm::vec4 BUTTON{0.98f, 0.62f, 0.18f, 1.f};
inline constexpr glm::vec4 GREEN{0.35f, 0.80f, 0.35f, 1.f};
inline constexpr glm::vec4 RED{0.90f, 0.28f, 0.25f, 1.f};

engine::SceneObject& Canvas(engine::Scene& scene, const std::string& name, int order);
engine::SceneObject& Group(engine::SceneObject& parent, const std::string& name, glm::vec2 pos = {0, 0});
engine::SceneObject& Picture(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                             glm::vec2 pos, glm::vec2 size, glm::vec4 color = WHITE);
engine::SceneObject& Label(engine::SceneObject& parent, const std::string& name, const std::string& text, glm::vec2 pos,
                           float fontSize, glm::vec4 color = WHITE, glm::vec2 size = {800, 90});
// A tappable picture with a caption; returns the button's object.
engine::SceneObject& ButtonWithCaption(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                                       glm::vec2 pos, glm::vec2 size, glm::vec4 color = BUTTON,
                                       const std::string& sprite = "ui/button", float fontSize = 52.f);

}  // namespace ui
}  // namespace content
