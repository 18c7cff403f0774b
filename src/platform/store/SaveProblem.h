#pragma once

#include <string>

namespace engine {

// Why the profile's last save did not reach the disk. The game keeps every value in memory and
// the profile saves again at the next write, so nothing is lost while the process lives.
struct SaveProblem {
    enum class Cause {
        ReadOnly,     // the file or its folder may not be written (permissions, a read-only disk)
        DiskFull,     // no space left, or the user's quota is used up
        DeviceError,  // the disk or file system reported a failure
        Other,
    };
    Cause cause = Cause::Other;
    std::string detail;  // for logs: the file and the storage library's own words

    // The cause in a few plain words ("the disk is full").
    std::string Reason() const;
    // One short notice for the player: what happened and that the game plays on.
    std::string ForPlayer() const;
    bool operator==(const SaveProblem&) const = default;
};

}  // namespace engine
