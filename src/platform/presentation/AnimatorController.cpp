#include "platform/presentation/AnimatorController.h"

namespace engine {

// Searches in list order, so the first of several equal names is returned.
const AnimatorController::State* AnimatorController::FindState(const std::string& stateName) const {
    for (const State& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

}  // namespace engine
