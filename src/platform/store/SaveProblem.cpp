/*
 * Words the cause of a failed save for the player; ForPlayer builds its sentence around what
 * Reason returns, and neither shows `detail`.
 */
#include "platform/store/SaveProblem.h"

namespace engine {

std::string SaveProblem::Reason() const {
    // Kept for Other. The switch has no default, so compilers can warn about a cause without
    // words.
    const char* why = "something went wrong while saving";
    switch (cause) {
        case Cause::ReadOnly:
            why = "the profile file is read-only";
            break;
        case Cause::DiskFull:
            why = "the disk is full";
            break;
        case Cause::DeviceError:
            why = "the disk reported an error";
            break;
        case Cause::Other:
            break;
    }
    return why;
}

std::string SaveProblem::ForPlayer() const {
    return "Progress could not be saved: " + Reason() + ". You can play on; saving is tried again at your next change.";
}

}  // namespace engine
