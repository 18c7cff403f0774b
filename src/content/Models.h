#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Template.h"

namespace content {

// How one wizard looks: colours of robe, trim, hat and skin, and a few variations.
struct WizardLook {
    glm::vec4 robe;
    glm::vec4 trim;
    glm::vec4 hat;
    glm::vec4 skin{0.96f, 0.80f, 0.66f, 1.f};
    bool beard = false;
    bool tallHat = true;
    float height = 1.f;  // overall scale
};

// A wizard model built from simple solids, with a "head", a wand hand bone "index_01_r",
// an animation state machine below the root and the rig that poses it.
engine::Template BuildWizard(const std::string& name, const WizardLook& look);

// Where an arena's ring lies (its template's own placement) and which way its duel runs.
struct ArenaPlacement {
    glm::vec3 position{0.f};
    float yaw = 0.f;  // degrees; the duel runs along the ring's forward axis
};

// An arena: ground, a ring, scenery of its own kind ("forest", "desert", "ice", "volcano").
engine::Template BuildArena(const std::string& name, const std::string& kind, const ArenaPlacement& placement);

}  // namespace content

namespace content {
// The tutorial's practice target: a straw dummy on a post, with a "head" to follow.
engine::Template BuildScarecrow(const std::string& name);
}  // namespace content
