/*
 * Compares the profile's current save problem with the cause last shown and returns a notice when
 * the two differ.
 */
#include "app/SaveWatch.h"

#include "platform/store/Profile.h"

namespace app {

std::optional<std::string> SaveWatch::Check() {
    const std::optional<engine::SaveProblem> problem = engine::Profile::LastSaveProblem();
    if (!problem) {
        if (!_shown) return std::nullopt;
        _shown.reset();
        return "Progress is being saved again.";
    }
    // An empty _shown equals no cause, so a first failure passes.
    if (_shown == problem->cause) return std::nullopt;
    _shown = problem->cause;
    return problem->ForPlayer();
}

}  // namespace app
