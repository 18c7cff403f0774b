/*
 * Checks the upgrade shop against a saved profile, a purse and a player, and then its price and
 * percentage rules on their own. Tests first write the saved values they need, then call OpenShop,
 * which stores the coins, builds and loads a scene with shop and player, and fills the purse.
 * Purchases go through the shop's own methods, and the results are read from three places: the
 * labels, the purse and the profile. The purse is static, so it is reset around every test.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <string>

#include "../../tutorial/WizardKit.h"
#include "duel/newPlayerController.h"
#include "flow/GameController.h"
#include "game/GameTest.h"
#include "platform/core/SceneManager.h"
#include "platform/presentation/Haptics.h"
#include "platform/store/Profile.h"
#include "progression/PlayerCoins.h"
#include "progression/UpgradeButtons.h"

using engine::Profile;
using testing_support::GameFrameTest;

namespace {

constexpr int SHOP_SCENE = 910;

// The menu's shop beside the player's wizard, woken together as a scene wakes.
class UpgradeButtonsTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        PlayerCoins::ResetForTests();
        // A new profile is the default. A test that wants saved stats to be loaded writes 0 here
        // before it opens the shop.
        Profile::WriteInt(GameController::IS_FIRST_START, 1);
    }
    void TearDown() override {
        // Reset before the base class tears down, so that no coins reach the next test.
        PlayerCoins::ResetForTests();
        GameFrameTest::TearDown();
    }

    // Opens the scene with `coins` in the purse.
    void OpenShop(int coins) {
        // The order in this method matters: the profile must be complete before LoadNow, because
        // shop and player take their stats and prices from it as they wake. The same holds for the
        // values a test writes before calling OpenShop.
        Profile::WriteInt(PlayerCoins::PLAYER_COINS, coins);
        engine::SceneManager::Register(SHOP_SCENE, "Shop", [this](engine::Scene& scene) {
            // Added before the wizard: the shop still wakes after it.
            engine::SceneObject& menu = scene.CreateObject("Shop");
            shop = &menu.AddComponent<UpgradeButtons>();
            // Makes a text object under the menu and returns its label. It captures the scene and
            // the menu by reference and is used only inside this callback.
            auto label = [&](const char* name) { return &scene.CreateObject(name, &menu).AddComponent<engine::TextLabel>(); };
            shop->_hpAmountText = label("HpAmount");
            shop->_hpUpgradePriceText = label("HpPrice");
            shop->_damageAmountText = label("DamageAmount");
            shop->_damageUpgradePriceText = label("DamagePrice");
            shop->_criticalAmountText = label("CriticalAmount");
            shop->_criticalUpgradePriceText = label("CriticalPrice");
            shop->_rewardAmountText = label("RewardAmount");
            shop->_rewardUpgradePriceText = label("RewardPrice");

            engine::SceneObject& wizard = scene.CreateObject("Player");
            wizard.SetTag("Player");
            wizard_kit::RigDuellist(wizard, false);
            player = &wizard.AddComponent<newPlayerController>();
            // The shop gets its player by hand, so the player must be created earlier in this
            // callback.
            shop->_playerController = player;
        });
        engine::SceneManager::LoadNow(SHOP_SCENE);
        // The purse takes over the stored amount here, after the scene has loaded.
        PlayerCoins::SetStartCoins();
        // Clears what the start may have triggered, so that later counts belong to purchases.
        engine::Haptics::Reset();
    }

    std::string Text(const engine::Ref<engine::TextLabel>& label) const { return label->text; }

    wizard_kit::Kit kit;
    // Null until OpenShop has run; the scene owns both components.
    UpgradeButtons* shop = nullptr;
    newPlayerController* player = nullptr;
};

TEST_F(UpgradeButtonsTest, ANewProfileShowsBaseValuesAndWritesTheThreePrices) {
    OpenShop(0);
    EXPECT_EQ(Text(shop->_hpAmountText), "100");
    EXPECT_EQ(Text(shop->_damageAmountText), "10");
    EXPECT_EQ(Text(shop->_rewardAmountText), "100%");
    for (const char* key : {UpgradeButtons::HP_UPGRADE_PRICE, UpgradeButtons::DAMAGE_UPGRADE_PRICE,
                            UpgradeButtons::REWARD_UPGRADE_PRICE}) {
        SCOPED_TRACE(key);
        // Asks for the key itself first, so that a default returned for a missing key cannot pass
        // as a stored price.
        ASSERT_TRUE(Profile::Has(key));
        EXPECT_EQ(Profile::ReadInt(key), 100);
    }
    EXPECT_EQ(Text(shop->_hpUpgradePriceText), "100");
    EXPECT_EQ(Text(shop->_damageUpgradePriceText), "100");
    EXPECT_EQ(Text(shop->_rewardUpgradePriceText), "100");
    // The critical item is not sold: its price is neither loaded nor written.
    EXPECT_FALSE(Profile::Has(UpgradeButtons::CRITICAL_UPGRADE_PRICE));
    EXPECT_TRUE(Text(shop->_criticalUpgradePriceText).empty());
}

// Only the HP price is saved, which shows that each price is loaded on its own: HP keeps 476 while
// damage falls back to 100. The reward multiplier 1.22 is shown as 122%.
TEST_F(UpgradeButtonsTest, SavedValuesAndPricesAreShownAtStart) {
    Profile::WriteInt(GameController::IS_FIRST_START, 0);
    Profile::WriteInt(newPlayerController::PLAYER_HP, 150);
    Profile::WriteInt(newPlayerController::PLAYER_DAMAGE, 13);
    Profile::WriteFloat(newPlayerController::PLAYER_REWARD, 1.22f);
    Profile::WriteInt(newPlayerController::PLAYER_UPGRADES_COUNT, 9);
    Profile::WriteInt(UpgradeButtons::HP_UPGRADE_PRICE, 476);
    OpenShop(0);
    EXPECT_EQ(Text(shop->_hpAmountText), "150");
    EXPECT_EQ(Text(shop->_damageAmountText), "13");
    EXPECT_EQ(Text(shop->_rewardAmountText), "122%");
    EXPECT_EQ(Text(shop->_hpUpgradePriceText), "476");
    EXPECT_EQ(Text(shop->_damageUpgradePriceText), "100");
}

// Coins at the start, and what must hold after one attempt to buy HP. Balance and price are the
// values afterwards, so a refused purchase repeats the old ones.
struct HpPurchase {
    int coins;
    bool bought;
    std::string hpLabel;
    int balance;
    int price;
};
std::ostream& operator<<(std::ostream& out, const HpPurchase& p) { return out << p.coins << " coins"; }

class HpPurchaseTest : public UpgradeButtonsTest, public ::testing::WithParamInterface<HpPurchase> {};

// A purchase must change label, purse and profile together, and a refusal must change none of
// them. At a price of 100, having exactly 100 coins buys and leaves 0, while 99 coins buy nothing.
TEST_P(HpPurchaseTest, ABalanceOfAtLeastThePriceBuys) {
    const HpPurchase& c = GetParam();
    OpenShop(c.coins);
    shop->UpgradeHp();
    EXPECT_EQ(Text(shop->_hpAmountText), c.hpLabel);
    EXPECT_EQ(PlayerCoins::CoinsAmount(), c.balance);
    EXPECT_EQ(Profile::ReadInt(PlayerCoins::PLAYER_COINS), c.balance);
    EXPECT_EQ(shop->CurrentHpUpgradePrice(), c.price);
    EXPECT_EQ(Text(shop->_hpUpgradePriceText), std::to_string(c.price));
    EXPECT_EQ(Profile::ReadInt(UpgradeButtons::HP_UPGRADE_PRICE), c.price);
    EXPECT_EQ(Profile::ReadInt(newPlayerController::PLAYER_HP), c.bought ? 110 : 100);
    EXPECT_EQ(engine::Haptics::CountOf(engine::HapticKind::Selection), c.bought ? 1u : 0u);
    EXPECT_EQ(shop->CurrentDamageUpgradePrice(), 100);  // prices are independent
}

// The exact price, one coin less, and far more than needed. The last case shows that one call buys
// one step, however many coins are left.
INSTANTIATE_TEST_SUITE_P(Balances, HpPurchaseTest,
                         ::testing::Values(HpPurchase{100, true, "110", 0, 125}, HpPurchase{99, false, "100", 99, 100},
                                           HpPurchase{1000, true, "110", 900, 125}));

TEST_F(UpgradeButtonsTest, TwoRewardPurchasesShow103And106Percent) {
    // Just enough for two steps, 100 + 125. The next price is 125 * 1.25 = 156.25, rounded to 156.
    OpenShop(225);
    shop->UpgradeReward();
    EXPECT_EQ(Text(shop->_rewardAmountText), "103%");
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 125);
    shop->UpgradeReward();
    EXPECT_EQ(Text(shop->_rewardAmountText), "106%");
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 0);
    EXPECT_EQ(shop->CurrentRewardUpgradePrice(), 156);
    EXPECT_EQ(Profile::ReadInt(UpgradeButtons::REWARD_UPGRADE_PRICE), 156);
}

TEST_F(UpgradeButtonsTest, FiveDamagePurchasesCost820) {
    OpenShop(2000);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        shop->UpgradeDamage();
        shown.push_back(Text(shop->_damageAmountText));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"11", "12", "13", "14", "15"}));
    // The five prices paid are 100, 125, 156, 195 and 244, which add up to 820. The sixth would be
    // 244 * 1.25 = 305, the price shown next.
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 2000 - 820);
    EXPECT_EQ(shop->CurrentDamageUpgradePrice(), 305);
    EXPECT_EQ(shop->CurrentHpUpgradePrice(), 100);
    EXPECT_EQ(shop->CurrentRewardUpgradePrice(), 100);
}

// 930 * 1.25 = 1162.5 lies halfway between two integers and goes to the even 1162; rounding halves
// up would give 1163.
TEST_F(UpgradeButtonsTest, APriceOf930RisesTo1162) {
    Profile::WriteInt(UpgradeButtons::DAMAGE_UPGRADE_PRICE, 930);
    OpenShop(930);
    shop->UpgradeDamage();
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 0);
    EXPECT_EQ(Text(shop->_damageUpgradePriceText), "1162");
}

// Prices only rise from 100, so a saved price below it comes from a hand edit: it loads as 100
// (one below 0 would make a purchase pay the player). Any other saved price is kept.
class SavedPriceTest : public UpgradeButtonsTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SavedPriceTest, LoadsAsSavedButNeverBelowTheBase) {
    const auto [saved, shown] = GetParam();
    Profile::WriteInt(UpgradeButtons::HP_UPGRADE_PRICE, saved);
    OpenShop(1000);
    EXPECT_EQ(shop->CurrentHpUpgradePrice(), shown);
    // The raised price is also written back at start, before anything is bought, so the profile
    // and the shop agree.
    EXPECT_EQ(Profile::ReadInt(UpgradeButtons::HP_UPGRADE_PRICE), shown);
    shop->UpgradeHp();
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 1000 - shown) << "a purchase never adds coins";
}

// Values around 0 and around the base of 100, plus the smallest int. 150 is not a price the
// quarter steps ever produce from 100, yet it is kept as saved.
INSTANTIATE_TEST_SUITE_P(Prices, SavedPriceTest,
                         ::testing::Values(std::pair{INT_MIN, 100}, std::pair{-1, 100}, std::pair{0, 100},
                                           std::pair{99, 100}, std::pair{100, 100}, std::pair{125, 125},
                                           std::pair{150, 150}));

// Each price is computed from the rounded one before it, so a single wrong rounding shifts the
// rest of the row. Two steps are exact halves: 930 gives 1162.5 and 1162 gives 1452.5, and both go
// down to the even number.
TEST(UpgradeButtonsRules, PricesRiseByAQuarterWithHalvesToEven) {
    const std::vector<int> expected{100, 125, 156, 195, 244, 305, 381, 476, 595, 744, 930, 1162, 1452, 1815, 2269, 2836};
    std::vector<int> run{100};
    while (run.size() < expected.size()) run.push_back(UpgradeButtons::NextPrice(run.back()));
    EXPECT_EQ(run, expected);
    EXPECT_EQ(UpgradeButtons::NextPrice(INT_MAX), INT_MAX);  // no wrap-around for an edited profile
}

// A float such as 1.03 is not stored exactly, and more digits would show a value just beside 103.
// Seven digits hide that error but keep a real fraction such as 112.5, and no trailing zeros are
// printed.
TEST(UpgradeButtonsRules, PercentagesUseAtMostSevenSignificantDigits) {
    const std::vector<std::pair<float, std::string>> cases{
        {1.f, "100%"}, {1.03f, "103%"}, {1.06f, "106%"}, {1.22f, "122%"}, {2.04f, "204%"}, {1.125f, "112.5%"}, {0.f, "0%"}};
    for (const auto& [multiplier, text] : cases) EXPECT_EQ(UpgradeButtons::FormatPercentage(multiplier), text) << multiplier;
}

}  // namespace
