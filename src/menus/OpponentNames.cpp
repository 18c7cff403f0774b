/*
 * Splits two comma-separated texts into word lists and serves them to a name generator as syllable
 * sets with a rule. All of it lives in one static NameLists, which Filled loads from the assets on
 * first use unless UseTexts has filled it before. LoadStrict checks the assets without touching
 * that state.
 */
#include "menus/OpponentNames.h"

#include <map>

#include "platform/assets/Assets.h"
#include "platform/assets/ContentError.h"

namespace {

struct NameLists {
    bool filled = false;
    std::string nameTxt;
    std::string addTxt;
    std::vector<std::string> names;
    std::vector<std::string> add;
    std::map<std::string, std::vector<std::string>> syllableSets;
    std::vector<std::string> rules;
};

NameLists& Lists() {
    static NameLists lists;
    return lists;
}

void FillFrom(std::string namesText, std::string addText) {
    NameLists& l = Lists();
    l.nameTxt = std::move(namesText);
    l.addTxt = std::move(addText);
    l.names = OpponentNames::SplitEntries(l.nameTxt);
    l.add = OpponentNames::SplitEntries(l.addTxt);
    l.syllableSets = {{"start", l.names}, {"end", l.add}};
    l.rules = {OpponentNames::RULE};
    l.filled = true;
}

const NameLists& Filled() {
    // Both texts are loaded before FillFrom starts, so if one is missing nothing is stored and the
    // next call tries again.
    if (!Lists().filled)
        FillFrom(engine::Assets::LoadText(OpponentNames::NAMES_PATH),
                 engine::Assets::LoadText(OpponentNames::ADD_PATH));
    return Lists();
}

bool IsEdgeSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void CheckEntries(std::string_view path, std::string_view text) {
    const std::string file = engine::Assets::TextFile(path).string();
    const std::vector<std::string> entries = OpponentNames::SplitEntries(text);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        const std::string where = file + ": entry " + std::to_string(i + 1);
        // This test must come first: front() and back() are undefined on an empty string. An empty
        // text ends here too, as SplitEntries gives it one empty entry.
        if (e.empty()) throw engine::ContentError(where + " is empty (two commas in a row, or one at an end)");
        if (IsEdgeSpace(e.front()) || IsEdgeSpace(e.back()))
            throw engine::ContentError(where + " \"" + e +
                                       "\" starts or ends with a space or line break, which would show in names");
    }
}

}  // namespace

std::vector<std::string> OpponentNames::SplitEntries(std::string_view text) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            // What follows the last comma is an entry too, so n commas give n + 1 entries: "a,,b"
            // gives a, an empty one and b.
            entries.emplace_back(text.substr(start));
            return entries;
        }
        entries.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::optional<std::vector<std::string>> OpponentNames::GetSyllableSet(const std::string& key) {
    const NameLists& l = Filled();
    auto it = l.syllableSets.find(key);
    if (it == l.syllableSets.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> OpponentNames::GetRules() { return Filled().rules; }

engine::NameSource OpponentNames::Source() {
    // The lambdas look the lists up when they are called, so building a source loads no text yet.
    return engine::NameSource{[] { return GetRules(); }, [](const std::string& key) { return GetSyllableSet(key); }};
}

void OpponentNames::LoadStrict() {
    CheckEntries(NAMES_PATH, engine::Assets::LoadText(NAMES_PATH));
    CheckEntries(ADD_PATH, engine::Assets::LoadText(ADD_PATH));
}

void OpponentNames::UseTexts(std::string namesText, std::string addText) {
    FillFrom(std::move(namesText), std::move(addText));
}

// The fresh value has filled set to false, the flag that Filled tests before loading.
void OpponentNames::ResetForTests() { Lists() = NameLists{}; }
