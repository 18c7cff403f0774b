/*
 * Turns the base reward, held in a static field and saved by SetCurrentReward, into win and loss
 * payouts. The Calculate methods only compute and can be called for display at any time, while
 * GetWinReward also raises the base and so belongs to one claimed win.
 */
#include "progression/RewardCalculator.h"

#include "duel/newPlayerController.h"
#include "flow/GameController.h"
#include "platform/store/Profile.h"
#include "progression/GameMath.h"

float RewardCalculator::PlayerRewardMultiplier() {
    if (GameController* controller = GameController::Instance())
        if (newPlayerController* player = controller->Player()) return player->Reward();
    return 1.f;
}

void RewardCalculator::SetCurrentReward(int value) {
    _currentReward = value;
    engine::Profile::WriteInt(CURRENT_REWARD, _currentReward);
}

void RewardCalculator::SetStartReward() {
    SetCurrentReward(engine::Profile::Has(CURRENT_REWARD) ? engine::Profile::ReadInt(CURRENT_REWARD) : BASE_REWARD);
}

int RewardCalculator::CalculateWinReward() { return CalculateWinReward(PlayerRewardMultiplier()); }

int RewardCalculator::CalculateWinReward(float rewardMultiplier) {
    // A base of 110 with multiplier 1.25 gives 137.5, which rounds to 138.
    const float reward = rewardMultiplier * static_cast<float>(_currentReward);
    return RoundToEven(reward);
}

int RewardCalculator::GetWinReward() {
    // Computed before the base rises: with base 100 and multiplier 1 this win pays 100 and the
    // next one 110.
    const int reward = CalculateWinReward();
    IncreaseReward();
    return reward;
}

int RewardCalculator::CalculateLoseReward() { return CalculateLoseReward(PlayerRewardMultiplier()); }

int RewardCalculator::CalculateLoseReward(float rewardMultiplier) {
    // Takes its share from the win reward after rounding: 110 * 0.25 = 27.5, which pays 28.
    const float share = static_cast<float>(CalculateWinReward(rewardMultiplier)) * BASE_LOSE_RATE;
    return RoundToEven(share);
}

int RewardCalculator::GetLoseReward() { return CalculateLoseReward(); }

void RewardCalculator::IncreaseReward() { SetCurrentReward(SaturatingAdd(_currentReward, REWARD_INCREASE)); }

void RewardCalculator::ResetForTests() { _currentReward = BASE_REWARD; }
