#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/SafeArea.h"

namespace app {

// What the command line asks of a run of the desktop game. Parsing never exits or prints:
// a bad command line comes back as one message naming the option and what is wrong with it.
class AppOptions {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;
    static constexpr int MIN_SIDE = 90;
    static constexpr int MAX_SIDE = 8192;

    std::optional<std::filesystem::path> profilePath;  // none: the user's preference folder
    std::optional<std::uint64_t> seed;                 // none: seeded from the clock
    int windowWidth = DEFAULT_WIDTH;
    int windowHeight = DEFAULT_HEIGHT;
    std::filesystem::path screenshotDir;  // empty: screenshots off
    std::filesystem::path assetsDir;      // empty: the usual search for assets/
    std::optional<SafeArea> safeArea;     // a phone's notch and corners, simulated
    bool showHelp = false;
    bool verbose = false;  // the debug log on standard output too

    // Arguments without the program name. "--name value" and "--name=value" both work;
    // a later repeat of an option wins. On failure, error holds the message and none returns.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage(const std::string& program);
    // Checks the folders named on the command line: the assets folder must exist, the
    // screenshot folder must be a folder or not exist yet. None when all is well.
    std::optional<std::string> CheckPaths() const;
};

}  // namespace app
