#pragma once
// Pieces shared by the fuzz targets: values read from the front of an input, a scratch folder
// for the targets that go through files, a check that stops the run when a contract is broken,
// and stand-ins for the templates and the animator the authored data names.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace fuzzing {

// Reads fixed-size values from the front of the input; past its end every value is 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}

    bool Empty() const { return _at >= _size; }
    std::size_t Left() const { return _at < _size ? _size - _at : 0; }
    std::uint8_t Byte() { return _at < _size ? _data[_at++] : 0; }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
    std::uint32_t U32() { return U16() | static_cast<std::uint32_t>(U16()) << 16; }
    std::uint64_t U64() { return U32() | static_cast<std::uint64_t>(U32()) << 32; }
    // Any float, NaN and infinities included.
    float RawFloat() {
        const std::uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // A whole number of 1/scale steps within +-32768/scale.
    float Fixed(float scale) { return static_cast<float>(static_cast<std::int16_t>(U16())) / scale; }
    // Up to n bytes as a string.
    std::string Text(std::size_t n) {
        n = std::min(n, Left());
        std::string s(reinterpret_cast<const char*>(_data + _at), n);
        _at += n;
        return s;
    }
    std::string Rest() { return Text(Left()); }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _at = 0;
};

// Stops the run with a message when a contract does not hold; libFuzzer keeps the input.
inline void Require(bool holds, const char* contract) {
    if (holds) return;
    std::fprintf(stderr, "broken contract: %s\n", contract);
    std::abort();
}

// A folder of this process's own, in memory where the system has such a folder, so that the
// targets writing files do not wear the disk.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        // Folders left by runs that crashed (their process is gone) are removed first.
        const std::string prefix = "glyphcast-fuzz-";
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(entry.path(), ec);
        }
        auto path = base / (prefix + std::to_string(::getpid()));
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return path;
    }();
    return folder;
}

// Registers templates and an animator controller under every name the game's data files use,
// shaped as the strict loaders want them (effects with durations, models with their hand bone
// and head, the wand socket with its glow socket), so that strict loading of inputs close to
// the real files gets past the name checks.
void RegisterStandInContent();

}  // namespace fuzzing
