#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/JsonReader.h"

namespace engine {

// The game's authored content, loaded by path. "Dataset/LocationsData" is the data asset
// <root>/Dataset/LocationsData.json and "Texts/names" the text asset <root>/Texts/names.txt.
// The root is, in order: the folder set with SetRoot (the command line), the GLYPHCAST_ASSETS
// environment variable, an `assets` folder beside the executable or up to three folders
// above it, and last the fallback set by the build (the source tree's assets). A root that is
// set but is not a folder is an error, never skipped. Every failure is a ContentError naming
// the file.
class Assets {
public:
    // The largest content file read, 1 MiB: the game's own files are a few kilobytes, and the
    // most wasteful JSON at the limit (a million nested brackets, half a million numbers)
    // parses in less than 100 MB of memory.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1u * 1024 * 1024;

    // An empty path clears the setting.
    static void SetRoot(const std::filesystem::path& root);
    static void SetFallbackRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();
    // The `assets` folder in the executable's folder or one of its three nearest parents.
    static std::optional<std::filesystem::path> FindBeside(const std::filesystem::path& executable);

    static std::filesystem::path DataFile(std::string_view assetPath);
    static std::filesystem::path TextFile(std::string_view assetPath);
    // Whether the asset's file exists; for content that is optional.
    static bool HasData(std::string_view assetPath);
    static bool HasText(std::string_view assetPath);

    static JsonReader LoadData(std::string_view assetPath);
    static nlohmann::json LoadJson(std::string_view assetPath);
    // The file's bytes as they stand, without a leading UTF-8 byte-order mark.
    static std::string LoadText(std::string_view assetPath);

    // A JSON file outside the asset paths (a tool's input, a test's file).
    static JsonReader ReadJsonFile(const std::filesystem::path& file);
};

}  // namespace engine
