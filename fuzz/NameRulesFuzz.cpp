// Fuzzes the name generator's rules and syllable sets, and the opponents' word lists. Input:
// lines; those before the first empty line are rules ("%100start%100end"), those after it sets
// ("key=entry,entry,..."). The same text also serves as both opponent word lists. A source the
// generator cannot use may only raise a NameConfigError when the generator is made; every name
// it makes afterwards is non-empty, at most 20 characters long and has no underscore.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "menus/OpponentNames.h"
#include "platform/names/NameConfigError.h"
#include "platform/names/NameGenerator.h"

namespace {

constexpr int NAMES_PER_SOURCE = 8;

std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void MakeNames(const engine::NameSource& source, std::uint64_t seed) {
    try {
        engine::NameGenerator generator(source, seed);
        for (int i = 0; i < NAMES_PER_SOURCE; ++i) {
            const std::string name = generator.NextName();
            fuzzing::Require(!name.empty(), "a name is never empty");
            fuzzing::Require(CodePoints(name) <= engine::NameGenerator::MAX_LENGTH, "a name has at most 20 characters");
            fuzzing::Require(name.find('_') == std::string::npos, "underscores show as spaces");
        }
    } catch (const engine::NameConfigError& e) {
        fuzzing::Require(e.what()[0] != '\0', "a configuration error says what is wrong");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Bytes in(data, size);
    const std::uint64_t seed = in.Byte();
    const std::string text = in.Rest();

    std::vector<std::string> rules;
    std::map<std::string, std::vector<std::string>> sets;
    std::istringstream lines(text);
    bool inSets = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) {
            inSets = true;
        } else if (!inSets) {
            rules.push_back(line);
        } else {
            const std::size_t eq = line.find('=');
            const std::string key = line.substr(0, eq);
            sets[key] = eq == std::string::npos ? std::vector<std::string>{}
                                                : OpponentNames::SplitEntries(std::string_view(line).substr(eq + 1));
        }
    }
    MakeNames(engine::NameSource::Fixed(rules, sets), seed);

    // The opponents' lists split at every comma, entries unchanged: joined again they give the text.
    const std::vector<std::string> entries = OpponentNames::SplitEntries(text);
    std::string joined;
    for (std::size_t i = 0; i < entries.size(); ++i) joined += (i ? "," : "") + entries[i];
    fuzzing::Require(joined == text, "splitting the word list keeps every byte");
    OpponentNames::UseTexts(text, text);
    MakeNames(OpponentNames::Source(), seed);
    return 0;
}
