#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/SafeArea.h"
#include "platform/core/Scene.h"

namespace app_testing {

// The phone shapes the interface must fill, from 9:16 to 9:21, each bare and with a notch's
// and a home bar's safe area (window pixels).
struct PhoneShape {
    std::string name;
    glm::ivec2 window;
    app::SafeArea insets;
};
const std::vector<PhoneShape>& PhoneShapes();

// Lays the scene's interface out as it stands at every phone shape and checks what the player
// sees: each element on the 9:16 screen lies inside the safe area (a backdrop covers the whole
// screen instead), what was written against the top or bottom edge keeps to it and what
// straddles the middle stays there, elements apart on the 9:16 screen stay apart, and a tap at
// a button's drawn centre reaches that button.
void ExpectFitsEveryPhone(const engine::Scene& scene, const std::string& screen);

}  // namespace app_testing
