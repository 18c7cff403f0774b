#pragma once

#include "platform/core/Scene.h"

namespace content {

inline constexpr int BOOT_SCENE = 0;
inline constexpr int TUTORIAL_SCENE = 1;
inline constexpr int MAIN_SCENE = 2;

// The three scenes, built from the templates and the data catalogues.
void BuildBootScene(engine::Scene& scene);
void BuildTutorialScene(engine::Scene& scene);
void BuildMainScene(engine::Scene& scene);

}  // namespace content
