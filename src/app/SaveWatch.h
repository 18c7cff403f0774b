#pragma once

#include <optional>
#include <string>

#include "platform/store/SaveProblem.h"

namespace app {

// Turns the profile's save state into notices for the player: one when saving starts to fail
// or fails for another reason, and one when it works again. A save failing again for the same
// reason at every change stays quiet.
class SaveWatch {
public:
    // The notice to show after this frame, if there is one.
    std::optional<std::string> Check();

private:
    std::optional<engine::SaveProblem::Cause> _shown;
};

}  // namespace app
