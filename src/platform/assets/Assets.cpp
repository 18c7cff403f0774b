/*
 * Turns asset paths into files under the assets root and reads them, reporting failures as
 * ContentError. A request passes through Resolve, which checks the path and asks Root for the
 * folder, then through ReadFile, and for JSON through ParseJson. The two configured roots are
 * shared static state. The root is worked out again on each request, so a changed setting applies
 * from the next load on.
 */
#include "platform/assets/Assets.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "platform/assets/ContentError.h"

namespace engine {
namespace {

constexpr int PARENT_LEVELS = 3;
constexpr const char* ENV_VARIABLE = "GLYPHCAST_ASSETS";

struct Roots {
    std::filesystem::path set;
    std::filesystem::path fallback;
};
// A function-local static is built on first use, so the setters work even when called from another
// static initialiser.
Roots& State() {
    static Roots roots;
    return roots;
}

bool IsFolder(const std::filesystem::path& p) {
    // The error_code overload does not throw; a path that cannot be examined counts as no folder.
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

std::filesystem::path Resolve(std::string_view assetPath, const char* extension) {
    const std::filesystem::path relative{std::string(assetPath)};
    // On Windows "C:data" is a relative path that still carries a root name, hence the separate
    // test.
    bool inside = !assetPath.empty() && relative.is_relative() && !relative.has_root_name();
    // Compared part by part, so "a/../b" is refused while a name such as "a..b" passes.
    for (const auto& part : relative) inside = inside && part != "..";
    if (!inside)
        throw ContentError("asset path \"" + std::string(assetPath) +
                           "\" must be a relative path inside the assets folder, such as \"Dataset/LocationsData\"");
    // The extension is appended to the text, not substituted: "v1.2" becomes "v1.2.json", where
    // replace_extension would give "v1.json".
    return Assets::Root() / (relative.string() + extension);
}

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

std::string ReadFile(const std::filesystem::path& file, std::string_view what) {
    if (!IsFile(file)) {
        if (IsFolder(file)) throw ContentError(file.string() + ": is a folder, not a " + std::string(what));
        throw ContentError(file.string() + ": " + std::string(what) + " not found");
    }
    // Checked before a byte is read: a huge file is refused without the memory to parse it.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // A file of exactly MAX_FILE_BYTES passes. If the size cannot be found, the decision is left
    // to the open and read below.
    if (!ec && size > Assets::MAX_FILE_BYTES)
        throw ContentError(file.string() + ": is " + std::to_string(size) + " bytes, larger than the " +
                           std::to_string(Assets::MAX_FILE_BYTES) + " bytes a content file may have");
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets failbit, not badbit, and leaves bytes empty. Without the is_open test it
    // would pass for an empty file.
    if (in.bad() || !in.is_open()) throw ContentError(file.string() + ": could not be read");
    return bytes;
}

nlohmann::json ParseJson(const std::filesystem::path& file) {
    const std::string text = ReadFile(file, "data file");
    // parse_error derives from json::exception, so its handler must come first; otherwise the
    // general one would take it and the position would not be cut out.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3,
        // column 14: ..."; keep the part from the position on.
        const std::string what = e.what();
        const auto at = what.find("at line ");
        const std::string detail = at == std::string::npos ? what : what.substr(at);
        throw ContentError(file.string() + ": malformed JSON " + detail);
    } catch (const nlohmann::json::exception& e) {
        // Anything else the parser refuses, such as a number beyond a double ("1e400").
        const std::string what = e.what();
        // Drops the library's bracketed identifier: "[json.exception.out_of_range.406] number
        // overflow" becomes "number overflow". Without a bracket the whole message is kept.
        const auto end = what.find("] ");
        throw ContentError(file.string() + ": malformed JSON: " +
                           (end == std::string::npos ? what : what.substr(end + 2)));
    }
}

}  // namespace

void Assets::SetRoot(const std::filesystem::path& root) { State().set = root; }
void Assets::SetFallbackRoot(const std::filesystem::path& root) { State().fallback = root; }

std::optional<std::filesystem::path> Assets::FindBeside(const std::filesystem::path& executable) {
    auto folder = executable.parent_path();
    // Level 0 is the executable's own folder, so four folders are tried: for /a/b/c/d/game they
    // are /a/b/c/d, /a/b/c, /a/b and /a.
    for (int level = 0; level <= PARENT_LEVELS && !folder.empty(); ++level) {
        if (IsFolder(folder / "assets")) return folder / "assets";
        // The file system's root is its own parent, so the climb ends there.
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    return std::nullopt;
}

std::filesystem::path Assets::Root() {
    const Roots& roots = State();
    if (!roots.set.empty()) {
        if (!IsFolder(roots.set)) throw ContentError("the assets folder " + roots.set.string() + " does not exist");
        return roots.set;
    }
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv(ENV_VARIABLE); env && *env) {
        if (!IsFolder(env))
            throw ContentError(std::string("the assets folder ") + env + " (from " + ENV_VARIABLE + ") does not exist");
        return env;
    }
    std::error_code ec;
    // This link exists on Linux. Where it cannot be read, the search beside the executable is
    // skipped and the fallback is tried.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        if (auto beside = FindBeside(exe)) return *beside;
    // Unlike the two explicit settings, a fallback that is not a folder gets no error of its own
    // and ends in the general one below.
    if (!roots.fallback.empty() && IsFolder(roots.fallback)) return roots.fallback;
    throw ContentError(std::string("no assets folder found beside the executable or up to ") +
                       std::to_string(PARENT_LEVELS) + " folders above it; set " + ENV_VARIABLE +
                       " or give the assets folder on the command line");
}

std::filesystem::path Assets::DataFile(std::string_view assetPath) { return Resolve(assetPath, ".json"); }
std::filesystem::path Assets::TextFile(std::string_view assetPath) { return Resolve(assetPath, ".txt"); }
// False means that the file is absent. A malformed asset path or an unusable root still throws,
// from Resolve and Root.
bool Assets::HasData(std::string_view assetPath) { return IsFile(DataFile(assetPath)); }
bool Assets::HasText(std::string_view assetPath) { return IsFile(TextFile(assetPath)); }

JsonReader Assets::ReadJsonFile(const std::filesystem::path& file) {
    return JsonReader(ParseJson(file), file.string());
}
JsonReader Assets::LoadData(std::string_view assetPath) { return ReadJsonFile(DataFile(assetPath)); }
nlohmann::json Assets::LoadJson(std::string_view assetPath) { return ParseJson(DataFile(assetPath)); }

std::string Assets::LoadText(std::string_view assetPath) {
    std::string text = ReadFile(TextFile(assetPath), "text file");
    // Left in place, the three bytes of the mark would become part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace engine
