#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Keeps a second game process off a profile in use: a lock on the file "<profile>.lock" beside
// it, held for as long as this object lives. The operating system drops the lock when the
// process ends in any way, kill -9 included, so a stale lock file never blocks a later game.
// The lock is per process: the same process may open a profile twice (tests do).
class ProfileLock {
public:
    struct Result;
    static Result Take(const std::filesystem::path& profilePath);

    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    ~ProfileLock();

    static std::filesystem::path LockPathOf(const std::filesystem::path& profilePath);

private:
    explicit ProfileLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

struct ProfileLock::Result {
    std::optional<ProfileLock> lock;  // set when taken
    bool inUse = false;               // another process holds it
    std::string error;                // why it could not be taken, when not set
};

}  // namespace engine
