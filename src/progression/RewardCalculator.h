#pragma once

// The base win reward of the profile and what a win and a loss pay. The base starts at 100
// and rises by 10 with every claimed win; a win pays the base times the player's reward
// multiplier and a loss a quarter of that, both rounded with halves to even.
class RewardCalculator {
public:
    static constexpr int BASE_REWARD = 100;
    static constexpr float BASE_LOSE_RATE = 0.25f;
    static constexpr int REWARD_INCREASE = 10;
    static constexpr const char* CURRENT_REWARD = "CurrentReward";

    RewardCalculator() = delete;

    static int CurrentReward() { return _currentReward; }

    // The saved base, or 100 when the key is missing; written back at once.
    static void SetStartReward();

    // What a win pays now, with the multiplier of the player's duellist (1.0 when the scene
    // has no player); changes nothing.
    static int CalculateWinReward();
    // The same formula with a given multiplier.
    static int CalculateWinReward(float rewardMultiplier);
    // Pays: the amount CalculateWinReward gives now, then the base rises.
    static int GetWinReward();
    // What a loss pays now; the base stays.
    static int CalculateLoseReward();
    static int CalculateLoseReward(float rewardMultiplier);
    static int GetLoseReward();
    static int GetTutorialReward() { return TUTORIAL_REWARD; }

    // Back to the state of a fresh run (base 100, nothing saved).
    static void ResetForTests();

private:
    static constexpr int TUTORIAL_REWARD = 100;

    static float PlayerRewardMultiplier();
    static void SetCurrentReward(int value);
    static void IncreaseReward();

    static inline int _currentReward = BASE_REWARD;
};
