/*
 * Runs the upgrade shop: on creation it shows the saved stats and loads the prices, and each
 * Upgrade method sells one step of a stat. A purchase checks the balance, has the player
 * controller raise the stat, shows the new value, takes the coins and then raises the price. Each
 * price lives in a field, on a label and in the profile, and its setter keeps the three in step,
 * so a price should be changed only through it.
 */
#include "progression/UpgradeButtons.h"

#include <algorithm>

#include "duel/newPlayerController.h"
#include "platform/presentation/Haptics.h"
#include "platform/store/Profile.h"
#include "progression/GameMath.h"
#include "progression/PlayerCoins.h"

namespace {

// A label that is not set is skipped, so the shop also works without some of its texts.
void Show(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (auto* l = label.Get()) l->text = text;
}

}  // namespace

// The multiplier is turned into percent before formatting: 1.25 is written as the number 125
// followed by the sign.
std::string UpgradeButtons::FormatPercentage(float multiplier) { return FormatGeneral(multiplier * 100.f) + "%"; }

// Each price is worked out from the previous rounded one, so the rounding carries over from
// purchase to purchase instead of being redone from the base price.
int UpgradeButtons::NextPrice(int price) {
    const float raised = static_cast<float>(price) * BASE_UPGRADE_PRICE_MULTIPLIER;
    return RoundToEven(raised);
}

void UpgradeButtons::OnCreated() {
    SetButtons();
    SetPrices();
}

// These amounts come from the profile, whereas after a purchase the labels are filled from the
// player controller.
void UpgradeButtons::SetButtons() {
    Show(_hpAmountText, std::to_string(engine::Profile::ReadInt(PLAYER_HP)));
    Show(_damageAmountText, std::to_string(engine::Profile::ReadInt(PLAYER_DAMAGE)));
    Show(_rewardAmountText, FormatPercentage(engine::Profile::ReadFloat(PLAYER_REWARD)));
}

void UpgradeButtons::SetPrices() {
    // Stays open until the function returns, so the price writes made by the setters below all
    // fall within it.
    engine::Profile::Batch prices;
    // Prices only rise from the base; a lower saved price comes from a hand edit, and one
    // below 0 would make a purchase pay the player.
    auto saved = [](const char* key) {
        return engine::Profile::Has(key) ? std::max(engine::Profile::ReadInt(key), BASE_UPGRADE_PRICE)
                                         : BASE_UPGRADE_PRICE;
    };
    // Going through the setters fills the labels too, and stores the base price under a key that
    // was missing or the raised value over one that was too low.
    SetCurrentHpUpgradePrice(saved(HP_UPGRADE_PRICE));
    SetCurrentDamageUpgradePrice(saved(DAMAGE_UPGRADE_PRICE));
    SetCurrentRewardUpgradePrice(saved(REWARD_UPGRADE_PRICE));
}

// Stores the value as given; the lower limit is applied in SetPrices, before the call.
void UpgradeButtons::SetCurrentHpUpgradePrice(int value) {
    _currentHpUpgradePrice = value;
    Show(_hpUpgradePriceText, std::to_string(value));
    engine::Profile::WriteInt(HP_UPGRADE_PRICE, value);
}

void UpgradeButtons::SetCurrentDamageUpgradePrice(int value) {
    _currentDamageUpgradePrice = value;
    Show(_damageUpgradePriceText, std::to_string(value));
    engine::Profile::WriteInt(DAMAGE_UPGRADE_PRICE, value);
}

void UpgradeButtons::SetCurrentCriticalUpgradePrice(int value) {
    _currentCriticalUpgradePrice = value;
    Show(_criticalUpgradePriceText, std::to_string(value));
    engine::Profile::WriteInt(CRITICAL_UPGRADE_PRICE, value);
}

void UpgradeButtons::SetCurrentRewardUpgradePrice(int value) {
    _currentRewardUpgradePrice = value;
    Show(_rewardUpgradePriceText, std::to_string(value));
    engine::Profile::WriteInt(REWARD_UPGRADE_PRICE, value);
}

// The Up methods start from the price in the field, so SetPrices must have loaded it before the
// first purchase.
void UpgradeButtons::UpHpPrice() { SetCurrentHpUpgradePrice(NextPrice(_currentHpUpgradePrice)); }
void UpgradeButtons::UpDamagePrice() { SetCurrentDamageUpgradePrice(NextPrice(_currentDamageUpgradePrice)); }
void UpgradeButtons::UpCriticalPrice() { SetCurrentCriticalUpgradePrice(NextPrice(_currentCriticalUpgradePrice)); }
void UpgradeButtons::UpRewardPrice() { SetCurrentRewardUpgradePrice(NextPrice(_currentRewardUpgradePrice)); }

void UpgradeButtons::UpgradeHp() {
    // Copied once, so the amount checked and the amount charged are the same figure. A balance
    // equal to the price is enough and ends at 0.
    const int price = _currentHpUpgradePrice;
    if (!PlayerCoins::IsEnoughCoinsToBuy(price)) return;
    // The stat, the upgrade count, the coins and the new price are saved together.
    engine::Profile::Batch purchase;
    _playerController->UpgradeHP();
    // Read after the upgrade, so the label shows the raised value.
    Show(_hpAmountText, std::to_string(_playerController->HP()));
    PlayerCoins::SubtractCoins(price);
    // Comes after the payment: this purchase costs the old price, and the raised one applies from
    // the next.
    UpHpPrice();
    engine::Haptics::Play(engine::HapticKind::Selection);
}

void UpgradeButtons::UpgradeDamage() {
    const int price = _currentDamageUpgradePrice;
    // This check has to stay ahead of the upgrade: SubtractCoins does not compare the price with
    // the balance but stops at 0, so without it a player short of coins would still get the stat.
    if (!PlayerCoins::IsEnoughCoinsToBuy(price)) return;
    // The stat, the upgrade count, the coins and the new price are saved together.
    engine::Profile::Batch purchase;
    _playerController->UpgradeDamage();
    Show(_damageAmountText, std::to_string(_playerController->Damage()));
    PlayerCoins::SubtractCoins(price);
    UpDamagePrice();
    // Reached only by a completed purchase; a refused one returns above without a haptic.
    engine::Haptics::Play(engine::HapticKind::Selection);
}

void UpgradeButtons::UpgradeCritical() {
    const int price = _currentCriticalUpgradePrice;
    if (!PlayerCoins::IsEnoughCoinsToBuy(price)) return;
    // The stat, the upgrade count, the coins and the new price are saved together.
    engine::Profile::Batch purchase;
    _playerController->UpgradeCritical();
    // The critical value is a fraction like the reward multiplier, so it is shown in percent and
    // not as a plain number.
    Show(_criticalAmountText, FormatPercentage(_playerController->Critical()));
    PlayerCoins::SubtractCoins(price);
    UpCriticalPrice();
    engine::Haptics::Play(engine::HapticKind::Selection);
}

void UpgradeButtons::UpgradeReward() {
    const int price = _currentRewardUpgradePrice;
    if (!PlayerCoins::IsEnoughCoinsToBuy(price)) return;
    // The stat, the upgrade count, the coins and the new price are saved together.
    engine::Profile::Batch purchase;
    // Reward() is also the multiplier that RewardCalculator applies, so this purchase changes what
    // both wins and losses pay.
    _playerController->UpgradeReward();
    Show(_rewardAmountText, FormatPercentage(_playerController->Reward()));
    PlayerCoins::SubtractCoins(price);
    UpRewardPrice();
    engine::Haptics::Play(engine::HapticKind::Selection);
}
