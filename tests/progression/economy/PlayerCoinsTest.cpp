/*
 * Follows a coin balance through the three places it appears: static state, the saved profile and
 * an optional text label in the scene. The fixture saves a balance and loads it; tests then add or
 * subtract and compare the copies. The balance is held between 0 and INT_MAX, whichever way a
 * change pushes it. Loading also writes the balance back and refreshes the label, so a corrected
 * value is stored at once.
 */
#include <gtest/gtest.h>

#include <climits>

#include "EconomyTest.h"
#include "platform/core/SceneManager.h"
#include "platform/presentation/TextLabel.h"
#include "platform/store/Profile.h"

namespace {

using engine::Profile;

class PlayerCoinsTest : public EconomyTest {
protected:
    // Tests that read the text call this before loading coins, since loading already fills the
    // label in.
    engine::TextLabel& MakeCoinLabel() {
        auto& holder = Make("Coins");
        holder.SetTag(PlayerCoins::PLAYER_COINS);
        return holder.AddComponent<engine::TextLabel>();
    }
    // Saving comes first: SetStartCoins replaces the balance in memory with the saved one, which
    // also lets a test call this repeatedly.
    void StartWith(int coins) {
        Profile::WriteInt("PlayerCoins", coins);
        PlayerCoins::SetStartCoins();
    }
};

TEST_F(PlayerCoinsTest, NewProfileLoadsNothingAndWritesZeroAtOnce) {
    auto& label = MakeCoinLabel();
    PlayerCoins::SetStartCoins();
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 0);
    ASSERT_TRUE(Profile::Has("PlayerCoins"));
    EXPECT_EQ(Profile::ReadInt("PlayerCoins"), 0);
    EXPECT_EQ(label.text, "0");
}

TEST_F(PlayerCoinsTest, SavedBalanceIsLoadedAndShown) {
    auto& label = MakeCoinLabel();
    StartWith(1234567);
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 1234567);
    EXPECT_EQ(label.text, "1234567");  // plain digits, no grouping
}

TEST_F(PlayerCoinsTest, ANegativeSavedBalanceLoadsAsZero) {
    StartWith(-40);
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 0);
    EXPECT_EQ(Profile::ReadInt("PlayerCoins"), 0);
}

TEST_F(PlayerCoinsTest, ExactlyThePriceIsEnough) {
    StartWith(100);
    EXPECT_TRUE(PlayerCoins::IsEnoughCoinsToBuy(100));
    EXPECT_FALSE(PlayerCoins::IsEnoughCoinsToBuy(101));
    StartWith(99);
    EXPECT_FALSE(PlayerCoins::IsEnoughCoinsToBuy(100));
}

TEST_F(PlayerCoinsTest, SubtractingMoreThanTheBalanceLeavesZeroSaved) {
    auto& label = MakeCoinLabel();
    StartWith(100);
    PlayerCoins::SubtractCoins(150);
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 0);
    EXPECT_EQ(Profile::ReadInt("PlayerCoins"), 0);
    EXPECT_EQ(label.text, "0");
}

TEST_F(PlayerCoinsTest, EveryChangeIsSavedAndShown) {
    auto& label = MakeCoinLabel();
    StartWith(10);
    PlayerCoins::AddCoins(25);
    EXPECT_EQ(Profile::ReadInt("PlayerCoins"), 35);
    EXPECT_EQ(label.text, "35");
    PlayerCoins::SubtractCoins(5);
    EXPECT_EQ(Profile::ReadInt("PlayerCoins"), 30);
    EXPECT_EQ(label.text, "30");
}

TEST_F(PlayerCoinsTest, TutorialRewardIsOneHundredCoins) {
    StartWith(7);
    PlayerCoins::AddCoinsForTutorial();
    EXPECT_EQ(PlayerCoins::CoinsAmount(), 107);
}

TEST_F(PlayerCoinsTest, ABalanceNearTheTopSaturatesInsteadOfWrapping) {
    struct Case {
        int start;
        int add;
        int expected;
    };
    // INT_MAX - 10 + 500 would wrap to a negative number and is held at INT_MAX; 5 + INT_MIN is
    // far below zero and is held at 0.
    for (const Case& c : {Case{INT_MAX - 10, 500, INT_MAX}, Case{INT_MAX, INT_MAX, INT_MAX}, Case{5, INT_MIN, 0}}) {
        StartWith(c.start);
        PlayerCoins::AddCoins(c.add);
        EXPECT_EQ(PlayerCoins::CoinsAmount(), c.expected) << c.start << " + " << c.add;
        EXPECT_EQ(Profile::ReadInt("PlayerCoins"), c.expected);
    }
    StartWith(10);
    // Subtracting INT_MIN adds 2147483648, so even a start of 10 passes the top and is held there.
    PlayerCoins::SubtractCoins(INT_MIN);  // a negative price from a hand-edited profile
    EXPECT_EQ(PlayerCoins::CoinsAmount(), INT_MAX);
}

TEST_F(PlayerCoinsTest, ChangesWithoutALabelAreStillSaved) {
    StartWith(3);
    PlayerCoins::AddCoins(4);
    // With no label in the scene the lookup gives null, and the change above must still reach the
    // profile.
    EXPECT_EQ(PlayerCoins::UiCoins(), nullptr);
    EXPECT_EQ(Profile::ReadInt("PlayerCoins"), 7);
}

TEST_F(PlayerCoinsTest, ANewSceneLabelIsFoundAfterTheOldOneIsGone) {
    auto& first = MakeCoinLabel();
    StartWith(1);
    EXPECT_EQ(PlayerCoins::UiCoins(), &first);

    engine::SceneManager::Register(2, "Main", [](engine::Scene& scene) {
        auto& holder = scene.CreateObject("Coins");
        holder.SetTag(PlayerCoins::PLAYER_COINS);
        holder.AddComponent<engine::TextLabel>();
    });
    // The load replaces the scene that holds `first`, so that reference is not used past this
    // point. The balance of 1 outlives the scene, and adding 2 must show 3 on the new label.
    engine::SceneManager::LoadNow(2);
    PlayerCoins::AddCoins(2);
    engine::TextLabel* second = PlayerCoins::UiCoins();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text, "3");
}

}  // namespace
