#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/names/NameSource.h"

// Where the opponents' names come from: two comma-separated word lists, "Texts/names" (the
// first part of a name) and "Texts/add" (its ending), and one rule that joins one word of each.
// Filled once, on first use, and unchanged for the rest of the run; entries are kept exactly
// as they stand in the text (no trimming).
class OpponentNames {
public:
    static constexpr std::string_view NAMES_PATH = "Texts/names";
    static constexpr std::string_view ADD_PATH = "Texts/add";
    static constexpr const char* RULE = "%100start%100end";

    // The entries under "start" or "end"; none for any other key (the generator reports it).
    // A missing text asset raises engine::ContentError.
    static std::optional<std::vector<std::string>> GetSyllableSet(const std::string& key);
    static std::vector<std::string> GetRules();
    // The two operations as a name generator's source.
    static engine::NameSource Source();

    // A text split at every comma, entries unchanged.
    static std::vector<std::string> SplitEntries(std::string_view text);
    // For the start-up validation: both assets present, each with at least one non-empty
    // entry and no empty one; otherwise engine::ContentError naming the file.
    static void LoadStrict();

    // Uses the given texts instead of the assets (tests, tools); ResetForTests forgets them so
    // the assets are read again on next use.
    static void UseTexts(std::string namesText, std::string addText);
    static void ResetForTests();
};
