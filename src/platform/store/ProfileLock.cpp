#include "platform/store/ProfileLock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#if !defined(__EMSCRIPTEN__) && (defined(__unix__) || defined(__APPLE__))
#define GLYPHCAST_PROFILE_LOCK 1
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

std::filesystem::path ProfileLock::LockPathOf(const std::filesystem::path& profilePath) {
    return std::filesystem::path(profilePath.string() + ".lock");
}

#ifdef GLYPHCAST_PROFILE_LOCK
ProfileLock::Result ProfileLock::Take(const std::filesystem::path& profilePath) {
    const auto lockPath = LockPathOf(profilePath);
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A folder where nothing may be written cannot hold a lock, nor can the profile be
        // saved there; the profile's own open reports that.
        if (errno == EACCES || errno == EROFS || errno == EPERM) return {ProfileLock(-1), false, {}};
        return {std::nullopt, false, lockPath.string() + ": " + std::strerror(errno)};
    }
    // A record lock (fcntl) rather than flock: it is not handed to child processes and it is
    // released when the process dies, however it dies.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &whole) == 0) return {ProfileLock(fd), false, {}};
    const int err = errno;
    ::close(fd);
    if (err == EACCES || err == EAGAIN) return {std::nullopt, true, {}};
    return {std::nullopt, false, lockPath.string() + ": " + std::strerror(err)};
}

ProfileLock::~ProfileLock() {
    if (_fd >= 0) ::close(_fd);
}
#else
// The browser build keeps its profile in IndexedDB, one page per tab, without file locks.
ProfileLock::Result ProfileLock::Take(const std::filesystem::path&) { return {ProfileLock(-1), false, {}}; }
ProfileLock::~ProfileLock() = default;
#endif

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    std::swap(_fd, other._fd);
    return *this;
}

}  // namespace engine
