#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/ProfileBackend.h"

namespace engine {

struct RecoveredProfile {
    std::unique_ptr<ProfileBackend> backend;  // never null
    std::optional<std::string> notice;        // to be shown to the player once, when set
    bool persistent = false;                  // false: this run's progress will not be saved
    bool inUse = false;                       // another running game holds the profile
};

// The game's start-up path to its profile. A missing file starts a new profile silently. A
// damaged file is never overwritten: it is renamed beside itself (<name>.damaged-<n>, its
// SQLite side files with it) and a new profile starts at the path, with a notice saying where
// the old file is. When the path cannot be used at all (no permission, a folder in the way,
// a profile from a newer version) the file is left untouched and the run keeps its profile in
// memory, with a notice saying so. A profile that another running game holds is left alone too;
// `inUse` tells the caller, who decides whether to play on the in-memory profile.
RecoveredProfile OpenProfileOrRecover(const std::filesystem::path& path);

}  // namespace engine
