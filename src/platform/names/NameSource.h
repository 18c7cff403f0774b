#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a name generator is configured with: its rules ("%100start%100end": tokens of "%",
// a percentage and a syllable-set key) and the syllable sets by key. The game's own source is
// a static class, so the two operations are plain functions.
struct NameSource {
    std::function<std::vector<std::string>()> getRules;
    // The entries under `key`, or none for a key the source does not know.
    std::function<std::optional<std::vector<std::string>>(const std::string& key)> getSyllableSet;

    // A source of fixed rules and sets.
    static NameSource Fixed(std::vector<std::string> rules, std::map<std::string, std::vector<std::string>> sets);
};

}  // namespace engine
