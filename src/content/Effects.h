#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Template.h"

namespace content {

// A particle effect template: a main effect of the given look and duration, with optional
// child effects. Non-looping effects are removed by whoever placed them.
engine::Template BuildEffect(const std::string& name, const std::string& look, float duration, glm::vec4 color,
                             float size, bool loop = false);

// Registers the effects of spells, coins, countdown plumes, spawns, trails and wins.
void RegisterEffects();

}  // namespace content
