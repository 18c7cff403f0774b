#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/names/NameSource.h"

namespace engine {

// Makes random player names from rules and syllable sets. For each name one rule is picked
// at random; each of its tokens, in order, appends one random entry of its set when a draw
// from 0 to 98 falls below the token's percentage (so 99 and 100 always append). An empty
// name becomes "Player", a longer one is cut to 20 characters (Unicode code points), and
// underscores show as spaces.
// The generator reads its source once, when created, and checks it then: a source that
// cannot make names raises a NameConfigError (a key the source does not know, an empty set),
// so a name never fails later. Errors raised by the source itself pass through unchanged.
class NameGenerator {
public:
    static constexpr std::size_t MAX_LENGTH = 20;
    static constexpr const char* EMPTY_NAME = "Player";

    // Seeded from the clock.
    explicit NameGenerator(const NameSource& source);
    NameGenerator(const NameSource& source, std::uint64_t seed);

    std::string NextName();
    void Seed(std::uint64_t seed) { _random.Seed(seed); }

private:
    struct Token {
        int percent;
        std::size_t set;  // index into _sets
    };

    std::vector<std::vector<Token>> _rules;
    std::vector<std::vector<std::string>> _sets;
    RandomStream _random;
};

}  // namespace engine
