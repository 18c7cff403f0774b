#pragma once

#include "platform/core/Scene.h"

class AudioItemController;

namespace content {

// The scene's music player: one audio output and the three tracks.
AudioItemController& BuildMusic(engine::Scene& scene);

}  // namespace content
