/*
 * Builds a SimOptions from the argument list: it starts from the struct's defaults, and each
 * recognised option overwrites its own field. Arguments are read left to right and the first bad
 * one ends the parse with a message in error. When an option is repeated, the later value wins.
 * Rules that join several options are checked after the loop, so they hold in whatever order the
 * options were given.
 */
#include "sim/SimOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace sim {
namespace {
// The whole text must be the number: "12x" fails because strtoll stops at the x. Empty text is
// refused up front, since strtoll would consume nothing and still stop at the terminating zero.
// errno is cleared first because a successful call leaves an old value in place.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}
// Infinity and NaN are texts strtof accepts; NaN would also pass both range comparisons, hence the
// isfinite test.
bool ParseFloat(const std::string& s, float lo, float hi, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}
}  // namespace

const char* SimOptions::Usage() {
    return "usage: glyphcast-sim [options]\n"
           "Plays whole profiles headless with a bot player and prints one line per duel.\n"
           "  --duels N        duels to play (default 10)\n"
           "  --seed N         random seed; the same seed gives the same run (default 1)\n"
           "  --skill S        the bot's drawing skill from 0 to 1 (default 0.8)\n"
           "  --profile PATH   continue this saved profile (default: a fresh temporary one)\n"
           "  --csv FILE       also write the duels as comma-separated values\n"
           "  --assets DIR     the game's assets folder\n"
           "  --sweep skill=FROM:TO:STEP\n"
           "                   play one new profile per skill and print a table by skill and duel range\n"
           "  --plot FILE.svg  with --sweep, also draw the win rate against the duels played\n"
           "  --help           this text\n"
           "Exit status: 0 done; 1 damaged content, a failed save or a stopped run; 2 a wrong option;\n"
           "3 the profile is in use by another running game.\n";
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    SimOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own increment then steps past it. The next
        // argument is taken whatever it looks like: "--csv --seed" makes "--seed" the file name.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on, so a wrong option further along still fails the whole parse.
            o.help = true;
        } else if (a == "--duels") {
            long long n;
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, 1, 10'000'000, n)) {
                error = "--duels needs a whole number from 1 to 10000000, not \"" + v + "\"";
                return std::nullopt;
            }
            // The upper limit of 10000000 keeps this cast within int.
            o.duels = static_cast<int>(n);
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, 0, 9'000'000'000'000'000'000LL, n)) {
                error = "--seed needs a non-negative whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--skill") {
            if (!value(v)) return std::nullopt;
            if (!ParseFloat(v, 0.f, 1.f, o.skill)) {
                error = "--skill needs a number from 0 to 1, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--profile") {
            if (!value(o.profilePath)) return std::nullopt;
        } else if (a == "--csv") {
            if (!value(o.csvPath)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetsPath)) return std::nullopt;
        } else if (a == "--sweep") {
            SkillRange range;
            // A missing value skips SkillRange::Parse, so error holds either the message from
            // value or the range's own.
            if (!value(v) || !SkillRange::Parse(v, range, error)) return std::nullopt;
            o.sweep = range;
        } else if (a == "--plot") {
            if (!value(o.plotPath)) return std::nullopt;
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    if (!o.plotPath.empty() && !o.sweep) {
        error = "--plot draws a sweep's win rates: give --sweep too";
        return std::nullopt;
    }
    // An empty path counts as not given. --duels and --seed may still accompany a sweep.
    if (o.sweep && (!o.profilePath.empty() || !o.csvPath.empty())) {
        error = "--sweep plays new profiles and prints its own table: it cannot be combined with --profile or --csv";
        return std::nullopt;
    }
    return o;
}

}  // namespace sim
