#include "progression/ShopOffers.h"

#include <string>

#include "duel/newPlayerController.h"
#include "progression/CharacterStats.h"
#include "progression/PlayerCoins.h"
#include "progression/UpgradeButtons.h"

namespace {

constexpr const char* ARROW = "\xE2\x86\x92 ";  // "→ "

// The value is formatted again only when it differs from the one last shown (or the label was
// emptied): the shop is on screen every frame of the menu.
template <class Format>
void Show(const ShopOffers::Offer& offer, int price, float after, float& shown, Format format) {
    if (auto* button = offer.button.Get()) button->interactable = PlayerCoins::IsEnoughCoinsToBuy(price);
    auto* label = offer.after.Get();
    if (!label || (after == shown && !label->text.empty())) return;
    shown = after;
    const std::string text = ARROW + format();
    if (label->text != text) label->text = text;
}

}  // namespace

void ShopOffers::OnFrame() {
    const auto* shop = _shop.Get();
    const auto* player = _playerController.Get();
    const CharacterStats* stats = player ? player->CharacterStats() : nullptr;
    if (!shop || !stats) return;
    const int hp = stats->HpAfterUpgrade(), damage = stats->DamageAfterUpgrade();
    const float reward = stats->RewardAfterUpgrade();
    Show(_hp, shop->CurrentHpUpgradePrice(), float(hp), _hpShown, [&] { return std::to_string(hp); });
    Show(_damage, shop->CurrentDamageUpgradePrice(), float(damage), _damageShown,
         [&] { return std::to_string(damage); });
    Show(_reward, shop->CurrentRewardUpgradePrice(), reward, _rewardShown,
         [&] { return UpgradeButtons::FormatPercentage(reward); });
}
