#include "progression/ShopOffers.h"

#include <string>

#include "duel/newPlayerController.h"
#include "progression/CharacterStats.h"
#include "progression/PlayerCoins.h"
#include "progression/UpgradeButtons.h"

namespace {

constexpr const char* ARROW = "\xE2\x86\x92 ";  // "→ "

void Show(const ShopOffers::Offer& offer, int price, const std::string& after) {
    if (auto* button = offer.button.Get()) button->interactable = PlayerCoins::IsEnoughCoinsToBuy(price);
    if (auto* label = offer.after.Get(); label && label->text != ARROW + after) label->text = ARROW + after;
}

}  // namespace

void ShopOffers::OnFrame() {
    const auto* shop = _shop.Get();
    const auto* player = _playerController.Get();
    const CharacterStats* stats = player ? player->CharacterStats() : nullptr;
    if (!shop || !stats) return;
    Show(_hp, shop->CurrentHpUpgradePrice(), std::to_string(stats->HpAfterUpgrade()));
    Show(_damage, shop->CurrentDamageUpgradePrice(), std::to_string(stats->DamageAfterUpgrade()));
    Show(_reward, shop->CurrentRewardUpgradePrice(), UpgradeButtons::FormatPercentage(stats->RewardAfterUpgrade()));
}
