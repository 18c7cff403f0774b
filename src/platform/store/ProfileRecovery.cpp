/*
 * Opens the profile at a path and turns each failure into a backend the game can still run on. A
 * store that is in use or unavailable is left where it is and replaced by one in memory. Other
 * errors are taken as damage: the file is moved aside and the path is opened a second time. If the
 * move or that second open fails, the run falls back to memory too, with the reason in the notice.
 */
#include "platform/store/ProfileRecovery.h"

#include <system_error>

#include "platform/store/MemoryProfile.h"
#include "platform/store/SqliteProfile.h"

namespace engine {
namespace {

// The files SQLite may keep beside a database; they belong to it and move with it.
constexpr const char* SIDE_FILES[] = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return std::filesystem::path(path.string() + suffix);
}

// A dangling symbolic link counts as taken, because symlink_status does not follow it. A leftover
// side file rules a name out as well: if only profile.damaged-1-wal exists, profile.damaged-1 is
// refused, or SQLite could pair that log with the file moved there.
bool Taken(const std::filesystem::path& candidate) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return true;
    for (const char* side : SIDE_FILES)
        if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(candidate, side), ec))) return true;
    return false;
}

// Renames the damaged file and its side files to the first unused <name>.damaged-<n>.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, std::string& error) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = WithSuffix(path, ".damaged-" + std::to_string(n));
        if (!Taken(aside)) break;
    }
    std::error_code ec;
    // The main file goes first: if this fails, nothing has moved and the side files still lie
    // beside their database.
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        error = "it could not be moved aside to " + aside.string() + " (" + ec.message() + ")";
        return std::nullopt;
    }
    for (const char* side : SIDE_FILES) {
        const auto from = WithSuffix(path, side);
        if (std::filesystem::exists(std::filesystem::symlink_status(from, ec)))
            std::filesystem::rename(from, WithSuffix(aside, side), ec);
    }
    // On Unix-like systems a rename is a change to the folder, so the folder is synced for it to
    // outlast a power loss.
    SqliteProfile::SyncFolder(path.parent_path());
    return aside;
}

RecoveredProfile InMemory(std::string notice) { return {std::make_unique<MemoryProfile>(), std::move(notice), false}; }

}  // namespace

RecoveredProfile OpenProfileOrRecover(const std::filesystem::path& path) {
    SqliteOpenResult opened = SqliteProfile::Open(path);
    if (opened.profile) return {std::move(opened.profile), opened.notice ? "Your saved profile: " + *opened.notice : opened.notice, true};

    const ProfileError& error = *opened.error;
    if (error.kind == ProfileError::Kind::InUse) {
        RecoveredProfile temporary = InMemory("Your profile is in use by another Glyphcast that is running (" +
                                              path.string() + "). This game uses a temporary profile that is never saved.");
        temporary.inUse = true;
        return temporary;
    }
    if (error.kind == ProfileError::Kind::Unavailable)
        return InMemory("Your saved profile could not be opened: " + error.message +
                        ". Progress made in this session will not be saved.");

    std::string moveError;
    // The failed Open closed its database and dropped its lock on return, so neither is still held
    // during the rename.
    const auto aside = SetAside(path, moveError);
    if (!aside)
        return InMemory("Your saved profile could not be read: " + error.message + ", and " + moveError +
                        ". Progress made in this session will not be saved.");

    // The path is free now, so Open creates a new database here.
    SqliteOpenResult fresh = SqliteProfile::Open(path);
    if (!fresh.profile)
        return InMemory("Your saved profile could not be read: " + error.message + ". It was kept as " +
                        aside->string() + ", but a new profile could not be started: " + fresh.error->message +
                        ". Progress made in this session will not be saved.");
    return {std::move(fresh.profile),
            "Your saved profile could not be read: " + error.message + ". It was kept as " + aside->string() +
                " and a new profile was started.",
            true};
}

}  // namespace engine
