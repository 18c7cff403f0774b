#pragma once

#include <cstdint>

// The win rules: how many wins the next arena unlock needs. Saved under "CurrentRule" as the
// rule's number; a profile can hold numbers outside the named values (they need 0 wins).
enum class ProgressRules : std::int32_t {
    Rule3Wins = 0,
    Rule4Wins = 1,
    Rule5Wins = 2,
    RuleDefaultWins = 3,
};
