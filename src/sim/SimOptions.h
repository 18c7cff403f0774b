#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/SkillSweep.h"

namespace sim {

// The runner's command line.
struct SimOptions {
    int duels = 10;
    std::uint64_t seed = 1;
    float skill = 0.8f;
    std::string profilePath;  // empty: a fresh temporary profile
    std::string csvPath;
    std::string assetsPath;
    std::optional<SkillRange> sweep;  // one fresh profile per skill instead of one run
    std::string plotPath;             // the sweep's win rates as an SVG
    bool help = false;

    // Parses the arguments (without the program name); on a bad option returns none and
    // sets error to one clear line.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace sim
