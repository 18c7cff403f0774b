#pragma once

#include "progression/ProgressRules.h"

// Counts the player's wins and decides when the next arena unlocks. Wins are counted towards
// the next unlock (reset by the unlock) and for all time; the rule, which needs 3, then 4,
// then 5 wins, advances with every unlock. Loaded when the main scene starts, every change
// written through at once.
class LevelProgress {
public:
    static constexpr int FIRST_UNLOCK_WINS = 3;
    static constexpr int SECOND_UNLOCK_WINS = 4;
    static constexpr int THIRD_UNLOCK_WINS = 5;
    static constexpr int DEFAULT_UNLOCK_WINS = 5;
    static constexpr const char* CURRENT_WINS = "CurrentWins";
    static constexpr const char* ALL_TIME_WINS = "AllTimeWins";
    static constexpr const char* CURRENT_RULE = "CurrentRule";

    LevelProgress() = delete;

    static int CurrentWinsCount() { return _currentWinsCount; }
    static int AllTimeWinsCount() { return _allTimeWinsCount; }
    static ProgressRules CurrentRule() { return _currentRule; }

    // Loads "CurrentWins", "AllTimeWins", "CurrentRule" (0 when missing) and writes them back.
    static void StartSetUp();
    // Wins the current rule needs; a rule number outside the named ones needs 0.
    static int GetWinsNumberToNextUnlock();
    static void UpWinsCount();
    // When the current count has reached the need: the rule advances, the count restarts at 0
    // and true is returned.
    static bool CheckRuleComplition();

    // Back to the state of a fresh run (all zero, nothing saved).
    static void ResetForTests();

private:
    static inline int _currentWinsCount = 0;
    static inline int _allTimeWinsCount = 0;
    static inline ProgressRules _currentRule = ProgressRules::Rule3Wins;
};
