#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/presentation/TextLabel.h"

class newPlayerController;

// The main menu's shop: coins buy upgrades of the player's hit points, damage and reward
// multiplier. Each value has its own price, starting at 100 and rising by a quarter (halves
// rounded to even) with every purchase of that value; a purchase the balance cannot pay is
// ignored without feedback. The player's duellist applies and saves the upgrade itself.
//
// The critical multiplier is not sold: it is never restored from the saved profile, so an
// upgrade of it would vanish at the next start. Its purchase operation, labels and price
// stay available but no menu control is bound to them and its price is not loaded.
//
// Wakes after the player's duellist, which writes the base stats on a first start.
class UpgradeButtons : public engine::Component {
public:
    static constexpr const char* PLAYER_HP = "PlayerHp";
    static constexpr const char* PLAYER_DAMAGE = "PlayerDamage";
    static constexpr const char* PLAYER_CRITICAL = "PlayerCrtical";
    static constexpr const char* PLAYER_REWARD = "PlayerReward";
    static constexpr const char* HP_UPGRADE_PRICE = "HpUpgradePrice";
    static constexpr const char* DAMAGE_UPGRADE_PRICE = "DamageUpgradePrice";
    static constexpr const char* CRITICAL_UPGRADE_PRICE = "CriticalUpgradePrice";
    static constexpr const char* REWARD_UPGRADE_PRICE = "RewardUpgradePrice";
    static constexpr int BASE_UPGRADE_PRICE = 100;
    static constexpr float BASE_UPGRADE_PRICE_MULTIPLIER = 1.25f;

    // Wakes after the duellists (default order 0) of its scene.
    static constexpr int EXECUTION_ORDER = 100;

    // Set in the scene
    engine::Ref<newPlayerController> _playerController;
    engine::Ref<engine::TextLabel> _hpAmountText;
    engine::Ref<engine::TextLabel> _hpUpgradePriceText;
    engine::Ref<engine::TextLabel> _damageAmountText;
    engine::Ref<engine::TextLabel> _damageUpgradePriceText;
    engine::Ref<engine::TextLabel> _criticalAmountText;
    engine::Ref<engine::TextLabel> _criticalUpgradePriceText;
    engine::Ref<engine::TextLabel> _rewardAmountText;
    engine::Ref<engine::TextLabel> _rewardUpgradePriceText;

    // One shop button each.
    void UpgradeHp();
    void UpgradeDamage();
    void UpgradeCritical();
    void UpgradeReward();

    int CurrentHpUpgradePrice() const { return _currentHpUpgradePrice; }
    int CurrentDamageUpgradePrice() const { return _currentDamageUpgradePrice; }
    int CurrentCriticalUpgradePrice() const { return _currentCriticalUpgradePrice; }
    int CurrentRewardUpgradePrice() const { return _currentRewardUpgradePrice; }

    // A multiplier as the shop shows it: x 100 in single precision, at most seven
    // significant digits, then "%" (1.03 -> "103%").
    static std::string FormatPercentage(float multiplier);
    // The price after one more purchase: x 1.25 in single precision, halves to even.
    static int NextPrice(int price);

    int ExecutionOrder() const override { return EXECUTION_ORDER; }
    std::string_view TypeName() const override { return "UpgradeButtons"; }

protected:
    void OnCreated() override;

private:
    void SetButtons();
    void SetPrices();
    // Each stores the price, shows it and saves it under its key.
    void SetCurrentHpUpgradePrice(int value);
    void SetCurrentDamageUpgradePrice(int value);
    void SetCurrentCriticalUpgradePrice(int value);
    void SetCurrentRewardUpgradePrice(int value);
    void UpHpPrice();
    void UpDamagePrice();
    void UpCriticalPrice();
    void UpRewardPrice();

    int _currentHpUpgradePrice = 0;
    int _currentDamageUpgradePrice = 0;
    int _currentCriticalUpgradePrice = 0;
    int _currentRewardUpgradePrice = 0;
};
