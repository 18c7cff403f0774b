#pragma once

#include <limits>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/presentation/Button.h"
#include "platform/presentation/TextLabel.h"

class UpgradeButtons;
class newPlayerController;

// What each shop button offers: beside the value now, the value the purchase would give; a
// button whose price is more than the balance looks disabled and its tap does nothing at all
// (as the shop refuses it: no message, no sound, no haptic).
class ShopOffers : public engine::Component {
public:
    struct Offer {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::TextLabel> after;  // the value after the purchase
    };

    // Set in the scene
    engine::Ref<UpgradeButtons> _shop;
    engine::Ref<newPlayerController> _playerController;
    Offer _hp, _damage, _reward;

    std::string_view TypeName() const override { return "ShopOffers"; }

protected:
    void OnFrame() override;

private:
    // The values last written beside the offers (none yet).
    float _hpShown = std::numeric_limits<float>::quiet_NaN();
    float _damageShown = std::numeric_limits<float>::quiet_NaN();
    float _rewardShown = std::numeric_limits<float>::quiet_NaN();
};
