/*
 * Turns command-line words into an AppOptions, or into one message saying what is wrong. Parse
 * walks the arguments once, splits off or fetches an option's value, and hands numbers to small
 * parsers that reject anything incomplete or out of range. The rule that involves two options
 * waits until the walk is over, and paths are not looked up on disk until CheckPaths is called, so
 * Parse depends on its arguments alone. Usage holds its text by hand, so a new option has to be
 * added both there and in Parse.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace app {
namespace {

// Accepts plain decimal digits and nothing else: from_chars takes no leading space or plus sign,
// and no minus for an unsigned type. Requiring ptr to reach the end turns down 12px, and a number
// too large for 64 bits comes back as an error code. When the value is over max, out already holds
// it, so use out only after a true result.
bool ParseUnsigned(const std::string& text, std::uint64_t max, std::uint64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out <= max;
}

// "540x960" (an upper-case X too); each side within the allowed range.
bool ParseSize(const std::string& text, int& w, int& h, std::string& why) {
    // Splits at the first x: 540x960 gives 540 and 960, while 540x960x2 leaves 960x2, which fails
    // as a number.
    const auto x = text.find_first_of("xX");
    std::uint64_t a = 0, b = 0;
    if (x == std::string::npos || !ParseUnsigned(text.substr(0, x), 1u << 30, a) ||
        !ParseUnsigned(text.substr(x + 1), 1u << 30, b)) {
        why = "expected WIDTHxHEIGHT in pixels, e.g. 540x960";
        return false;
    }
    if (a < AppOptions::MIN_SIDE || b < AppOptions::MIN_SIDE || a > AppOptions::MAX_SIDE || b > AppOptions::MAX_SIDE) {
        why = "each side must be between " + std::to_string(AppOptions::MIN_SIDE) + " and " +
              std::to_string(AppOptions::MAX_SIDE) + " pixels";
        return false;
    }
    // Written only once both sides pass, so a refused size leaves the caller's values as they
    // were.
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// "47,0,34,0": top, right, bottom and left insets in window pixels, none negative.
bool ParseSafeArea(const std::string& text, SafeArea& out, std::string& why) {
    // Starts with one empty part and adds another at each comma, so empty pieces are kept:
    // "47,0,34," makes four parts and fails on the last one as a number, while "47,0,34" makes
    // three and fails the count.
    std::vector<std::string> parts{""};
    for (char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    if (parts.size() != 4) {
        why = "expected TOP,RIGHT,BOTTOM,LEFT in window pixels, e.g. 47,0,34,0";
        return false;
    }
    float sides[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        std::uint64_t value = 0;
        if (!ParseUnsigned(parts[i], AppOptions::MAX_SIDE, value)) {
            why = "each inset must be a whole number of pixels from 0 to " + std::to_string(AppOptions::MAX_SIDE);
            return false;
        }
        sides[i] = static_cast<float>(value);
    }
    out = {sides[0], sides[1], sides[2], sides[3]};
    return true;
}

}  // namespace

// Stops at the first bad argument, so error describes the earliest one. When an option is
// repeated, the later value replaces the earlier.
std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign, so --profile=a=b gives the value a=b. Words without the
        // leading dashes stay whole for the error message.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "--help" || name == "-h" || name == "--verbose") {
            if (inlineValue) {
                error = "option " + name + " takes no value";
                return std::nullopt;
            }
            (name == "--verbose" ? o.verbose : o.showHelp) = true;
            continue;
        }
        // Checked before a value is fetched, so an unknown last option is reported as unknown and
        // not as lacking a value.
        const bool known = name == "--profile" || name == "--seed" || name == "--windowed" ||
                           name == "--screenshot-dir" || name == "--assets" || name == "--safe-area";
        if (!known) {
            error = name.rfind("-", 0) == 0 ? "unknown option '" + name + "' (try --help)"
                                            : "unexpected argument '" + name + "' (try --help)";
            return std::nullopt;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Stepping i here keeps the loop from reading the value as an option.
            value = args[++i];
        } else {
            error = "option " + name + " needs a value";
            return std::nullopt;
        }
        // Catches both --seed= and an empty quoted argument.
        if (value.empty()) {
            error = "option " + name + " needs a non-empty value";
            return std::nullopt;
        }
        if (name == "--profile") {
            o.profilePath = value;
        } else if (name == "--screenshot-dir") {
            o.screenshotDir = value;
        } else if (name == "--assets") {
            o.assetsDir = value;
        } else if (name == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseUnsigned(value, std::numeric_limits<std::uint64_t>::max(), seed)) {
                error = "option --seed: '" + value + "' is not a whole number from 0 to 18446744073709551615";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (name == "--safe-area") {
            SafeArea insets{};
            std::string why;
            if (!ParseSafeArea(value, insets, why)) {
                error = "option --safe-area: '" + value + "': " + why;
                return std::nullopt;
            }
            o.safeArea = insets;
        } else {  // --windowed
            std::string why;
            if (!ParseSize(value, o.windowWidth, o.windowHeight, why)) {
                error = "option --windowed: '" + value + "': " + why;
                return std::nullopt;
            }
        }
    }
    // Waits for the end so that --safe-area and --windowed may come in either order.
    if (o.safeArea && (o.safeArea->left + o.safeArea->right >= static_cast<float>(o.windowWidth) - MIN_SIDE ||
                       o.safeArea->top + o.safeArea->bottom >= static_cast<float>(o.windowHeight) - MIN_SIDE)) {
        error = "option --safe-area: the insets leave less than " + std::to_string(MIN_SIDE) + " pixels of the " +
                std::to_string(o.windowWidth) + "x" + std::to_string(o.windowHeight) + " window";
        return std::nullopt;
    }
    return o;
}

// The error_code forms do not throw, and is_directory gives false when the lookup fails. So an
// assets folder that was named must exist, while a screenshot folder or profile that is absent
// passes.
std::optional<std::string> AppOptions::CheckPaths() const {
    std::error_code ec;
    if (!assetsDir.empty() && !std::filesystem::is_directory(assetsDir, ec))
        return "option --assets: '" + assetsDir.string() + "' is not a folder";
    if (!screenshotDir.empty() && std::filesystem::exists(screenshotDir, ec) &&
        !std::filesystem::is_directory(screenshotDir, ec))
        return "option --screenshot-dir: '" + screenshotDir.string() + "' exists and is not a folder";
    if (profilePath && std::filesystem::is_directory(*profilePath, ec))
        return "option --profile: '" + profilePath->string() + "' is a folder, not a profile file";
    return std::nullopt;
}

std::string AppOptions::Usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "Glyphcast: trace the spell's shape with the mouse (or a finger) to cast it.\n"
           "\n"
           "  --profile PATH         saved profile to use (default: profile.db in the user's\n"
           "                         preference folder)\n"
           "  --seed N               seed the game's random numbers (a whole number)\n"
           "  --windowed WxH         window size in pixels (default 540x960)\n"
           "  --screenshot-dir DIR   where F12 saves screenshots (PNG)\n"
           "  --assets DIR           the game's assets folder\n"
           "  --safe-area T,R,B,L    keep the interface clear of a phone's notch and corners:\n"
           "                         insets from the top, right, bottom and left edges in\n"
           "                         window pixels, e.g. 47,0,34,0\n"
           "  --verbose              print the game's debug log (always kept in glyphcast.log\n"
           "                         beside the profile)\n"
           "  --help                 show this help\n"
           "\n"
           "Keys: Escape closes a pop-up (in a duel it asks first), else quits; F12 saves a\n"
           "screenshot.\n";
}

}  // namespace app
