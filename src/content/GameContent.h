#pragma once

namespace content {
// Registers the game's scenes (boot 0, tutorial 1, main 2) with the scene manager.
void RegisterGameScenes();
}  // namespace content
