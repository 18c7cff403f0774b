#pragma once

#include <string>

#include "platform/presentation/AnimatorController.h"

namespace engine {

// The controller assets that content data refers to by name (the duellists' shared humanoid
// state machine, for one). The content registers them at start-up; lookups return the same
// shared asset, so every model driven by it sees one set of states.
class AnimatorLibrary {
public:
    // Replaces a controller of the same name; a null controller removes the name.
    static void RegisterController(const std::string& name, AnimatorControllerRef controller);
    // The registered controller, or null for an unknown name.
    static AnimatorControllerRef FindController(const std::string& name);
    static void Clear();
};

}  // namespace engine
