#pragma once

#include "platform/core/Ref.h"
#include "platform/presentation/TextLabel.h"

// The coin balance of the run. Loaded from the saved profile when the main scene starts,
// never below 0, written through on every change, and shown on the menu's coin label (the
// object tagged "PlayerCoins"), which is looked up again once its scene is gone.
class PlayerCoins {
public:
    // Saved-profile key of the balance, and the tag of the label's object.
    static constexpr const char* PLAYER_COINS = "PlayerCoins";

    PlayerCoins() = delete;

    // The coin label, found by tag when none is held; none when the scene has none.
    static engine::TextLabel* UiCoins();
    static int CoinsAmount() { return _coinsAmount; }

    static void SetStartCoins();
    // Equal is enough.
    static bool IsEnoughCoinsToBuy(int price);
    static void AddCoins(int coinsNumberToAdd);
    static void AddCoinsForTutorial();
    // Does not check the price; the balance stops at 0.
    static void SubtractCoins(int coinsNumberToSubtract);

    // Back to the state of a fresh run (0 coins, no label held).
    static void ResetForTests();

private:
    // Clamps to 0 or more, stores and saves.
    static void SetCoinsAmount(long long value);
    static void ShowBalance();

    static inline int _coinsAmount = 0;
    static inline engine::Ref<engine::TextLabel> _uiCoins;
};
