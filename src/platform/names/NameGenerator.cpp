/*
 * Turns text rules into random names. The constructor parses and checks everything: each rule
 * becomes a list of tokens, a percentage plus an index into _sets, and a set is asked for once per
 * key however many rules share it. NextName then works from _rules and _sets alone, without the
 * source. Its rule choice, percentage draws and entry choices share the one _random stream, so
 * changing the order of the draws changes the names a seed gives.
 */
#include "platform/names/NameGenerator.h"

#include <atomic>
#include <chrono>
#include <map>

#include "platform/names/NameConfigError.h"

namespace engine {
namespace {

constexpr int ROLL_END = 99;  // draws run from 0 to 98

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsKeyLetter(char c) { return c >= 'a' && c <= 'z'; }

[[noreturn]] void Malformed(std::size_t ruleIndex, const std::string& rule, std::size_t at, const char* expected) {
    throw NameConfigError("name rule " + std::to_string(ruleIndex + 1) + " \"" + rule +
                          "\" is malformed at character " + std::to_string(at + 1) + ": expected " + expected);
}

struct ParsedToken {
    int percent;
    std::string key;
};

// A rule is one or more tokens: "%", a percentage (one or two digits, or 100), a key of a-z.
std::vector<ParsedToken> ParseRule(std::size_t ruleIndex, const std::string& rule) {
    if (rule.empty()) throw NameConfigError("name rule " + std::to_string(ruleIndex + 1) + " is empty");
    std::vector<ParsedToken> tokens;
    std::size_t i = 0;
    while (i < rule.size()) {
        if (rule[i] != '%') Malformed(ruleIndex, rule, i, "'%' to start a token");
        // Each scan stops at the first character that does not belong: in "%75last" the digits
        // start at 1, the number is "75" and the key starts at 3.
        const std::size_t digits = ++i;
        while (i < rule.size() && IsDigit(rule[i])) ++i;
        const std::string number = rule.substr(digits, i - digits);
        // The length limit also keeps std::stoi below in range. "07" passes as 7, while "007" is
        // refused.
        if (number.empty() || number.size() > 3 || (number.size() == 3 && number != "100"))
            Malformed(ruleIndex, rule, digits, "a percentage of one or two digits, or 100");
        const std::size_t key = i;
        while (i < rule.size() && IsKeyLetter(rule[i])) ++i;
        if (i == key) Malformed(ruleIndex, rule, key, "a key of lowercase letters a-z");
        tokens.push_back({std::stoi(number), rule.substr(key, i - key)});
    }
    return tokens;
}

std::uint64_t ClockSeed() {
    static std::atomic<std::uint64_t> made{0};
    const auto ticks = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The counter keeps generators made within one clock tick apart: multiplying by an odd number
    // maps different counts to different values modulo 2^64.
    return ticks ^ (++made * 0x9E3779B97F4A7C15ull);
}

// Cuts after `count` UTF-8 code points.
void CutToCharacters(std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a code point, so only the first byte of each one is
        // counted and a cut cannot split a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // With a count of 20, the first byte of the 21st code point finds seen at 20 and the text
        // ends just before it; a shorter text is left alone.
        if (seen++ == count) {
            text.resize(i);
            return;
        }
    }
}

}  // namespace

NameGenerator::NameGenerator(const NameSource& source) : NameGenerator(source, ClockSeed()) {}

NameGenerator::NameGenerator(const NameSource& source, std::uint64_t seed) : _random(seed) {
    // Checked before the call, since an empty std::function would throw std::bad_function_call
    // instead of a NameConfigError.
    if (!source.getRules) throw NameConfigError("the name source has no rule list");
    if (!source.getSyllableSet) throw NameConfigError("the name source has no syllable sets");
    const std::vector<std::string> rules = source.getRules();
    if (rules.empty()) throw NameConfigError("the name source has no rules");

    std::map<std::string, std::size_t> setIndex;
    for (std::size_t r = 0; r < rules.size(); ++r) {
        std::vector<Token> tokens;
        for (ParsedToken& parsed : ParseRule(r, rules[r])) {
            auto found = setIndex.find(parsed.key);
            if (found == setIndex.end()) {
                std::optional<std::vector<std::string>> set = source.getSyllableSet(parsed.key);
                if (!set)
                    throw NameConfigError("name rule " + std::to_string(r + 1) + " \"" + rules[r] +
                                          "\" uses the key \"" + parsed.key +
                                          "\", which the name source does not know");
                if (set->empty()) throw NameConfigError("the syllable set \"" + parsed.key + "\" is empty");
                // The size is taken before the push_back, so it is the index the new set is about
                // to get.
                found = setIndex.emplace(parsed.key, _sets.size()).first;
                _sets.push_back(std::move(*set));
            }
            tokens.push_back({parsed.percent, found->second});
        }
        _rules.push_back(std::move(tokens));
    }
}

std::string NameGenerator::NextName() {
    const auto& rule = _rules[static_cast<std::size_t>(_random.Range(0, static_cast<int>(_rules.size())))];
    std::string name;
    for (const Token& token : rule) {
        // A percentage of 40 passes on draws 0 to 39, and 0 never passes. A skipped token makes no
        // entry draw.
        if (_random.Range(0, ROLL_END) >= token.percent) continue;
        const auto& set = _sets[token.set];
        name += set[static_cast<std::size_t>(_random.Range(0, static_cast<int>(set.size())))];
    }
    // Reached when every token was skipped, or when the chosen entries were themselves empty
    // strings.
    if (name.empty()) return EMPTY_NAME;
    CutToCharacters(name, MAX_LENGTH);
    for (char& c : name)
        if (c == '_') c = ' ';
    return name;
}

}  // namespace engine
