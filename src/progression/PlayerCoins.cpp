/*
 * Holds the coin balance in a static field. Loading, adding and subtracting all pass through
 * SetCoinsAmount, which clamps and saves, and then call ShowBalance, which does nothing when the
 * scene has no coin label.
 */
#include "progression/PlayerCoins.h"

#include <climits>
#include <string>

#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Profile.h"
#include "progression/RewardCalculator.h"

engine::TextLabel* PlayerCoins::UiCoins() {
    if (!_uiCoins) {
        if (engine::SceneObject* holder = engine::FindWithTag(PLAYER_COINS))
            _uiCoins = holder->GetComponent<engine::TextLabel>();
    }
    return _uiCoins.Get();
}

// Takes a long long so that a result outside the int range arrives intact: 30 - 50 comes in as -20
// and is stored as 0, INT_MAX + 10 is stored as INT_MAX.
void PlayerCoins::SetCoinsAmount(long long value) {
    if (value < 0) value = 0;
    if (value > INT_MAX) value = INT_MAX;
    _coinsAmount = static_cast<int>(value);
    engine::Profile::WriteInt(PLAYER_COINS, _coinsAmount);
}

void PlayerCoins::ShowBalance() {
    if (engine::TextLabel* label = UiCoins()) label->text = std::to_string(_coinsAmount);
}

void PlayerCoins::SetStartCoins() {
    SetCoinsAmount(engine::Profile::Has(PLAYER_COINS) ? engine::Profile::ReadInt(PLAYER_COINS) : 0);
    ShowBalance();
}

bool PlayerCoins::IsEnoughCoinsToBuy(int price) { return _coinsAmount >= price; }

void PlayerCoins::AddCoins(int coinsNumberToAdd) {
    // One operand is widened first, so the addition itself cannot overflow int before the clamp.
    SetCoinsAmount(static_cast<long long>(_coinsAmount) + coinsNumberToAdd);
    ShowBalance();
}

void PlayerCoins::AddCoinsForTutorial() { AddCoins(RewardCalculator::GetTutorialReward()); }

void PlayerCoins::SubtractCoins(int coinsNumberToSubtract) {
    SetCoinsAmount(static_cast<long long>(_coinsAmount) - coinsNumberToSubtract);
    ShowBalance();
}

void PlayerCoins::ResetForTests() {
    _coinsAmount = 0;
    _uiCoins.Reset();
}
