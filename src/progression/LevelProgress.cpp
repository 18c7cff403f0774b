/*
 * Keeps the win counters and the current unlock rule in static fields and mirrors them to the
 * saved profile. StartSetUp fills the fields from the profile, UpWinsCount raises both counters,
 * and CheckRuleComplition compares the current one with GetWinsNumberToNextUnlock. Counting and
 * checking are separate calls, so a win has to be counted before the check can see it.
 */
#include "progression/LevelProgress.h"

#include <cstdint>

#include "platform/store/Profile.h"
#include "progression/GameMath.h"

namespace {
int RuleNumber(ProgressRules rule) { return static_cast<std::int32_t>(rule); }
}  // namespace

void LevelProgress::StartSetUp() {
    using engine::Profile;
    Profile::Batch counters;
    _currentWinsCount = Profile::Has(CURRENT_WINS) ? Profile::ReadInt(CURRENT_WINS) : 0;
    _allTimeWinsCount = Profile::Has(ALL_TIME_WINS) ? Profile::ReadInt(ALL_TIME_WINS) : 0;
    _currentRule = static_cast<ProgressRules>(Profile::Has(CURRENT_RULE) ? Profile::ReadInt(CURRENT_RULE) : 0);
    // Writing the values straight back means that a new profile holds all three keys from here on.
    Profile::WriteInt(CURRENT_WINS, _currentWinsCount);
    Profile::WriteInt(ALL_TIME_WINS, _allTimeWinsCount);
    Profile::WriteInt(CURRENT_RULE, RuleNumber(_currentRule));
}

int LevelProgress::GetWinsNumberToNextUnlock() {
    switch (_currentRule) {
        case ProgressRules::Rule3Wins:
            return FIRST_UNLOCK_WINS;
        case ProgressRules::Rule4Wins:
            return SECOND_UNLOCK_WINS;
        case ProgressRules::Rule5Wins:
            return THIRD_UNLOCK_WINS;
        case ProgressRules::RuleDefaultWins:
            return DEFAULT_UNLOCK_WINS;
    }
    return 0;
}

void LevelProgress::UpWinsCount() {
    _allTimeWinsCount = SaturatingAdd(_allTimeWinsCount, 1);
    _currentWinsCount = SaturatingAdd(_currentWinsCount, 1);
    engine::Profile::Batch counters;
    engine::Profile::WriteInt(CURRENT_WINS, _currentWinsCount);
    engine::Profile::WriteInt(ALL_TIME_WINS, _allTimeWinsCount);
}

bool LevelProgress::CheckRuleComplition() {
    // Under Rule5Wins a count of 4 fails (4 < 5) and changes nothing; a count of 5 passes, moves
    // the rule from 2 to 3 and restarts the count at 0.
    if (_currentWinsCount < GetWinsNumberToNextUnlock()) return false;
    // RuleDefaultWins is the last rule: it stays in force and asks for its 5 wins again after each
    // unlock.
    if (_currentRule != ProgressRules::RuleDefaultWins)
        _currentRule = static_cast<ProgressRules>(SaturatingAdd(RuleNumber(_currentRule), 1));
    _currentWinsCount = 0;
    engine::Profile::Batch counters;
    engine::Profile::WriteInt(CURRENT_WINS, _currentWinsCount);
    engine::Profile::WriteInt(CURRENT_RULE, RuleNumber(_currentRule));
    return true;
}

// Touches the fields only, so a later StartSetUp still loads whatever the profile holds.
void LevelProgress::ResetForTests() {
    _currentWinsCount = 0;
    _allTimeWinsCount = 0;
    _currentRule = ProgressRules::Rule3Wins;
}
