/*
 * Checks that Profile's static calls go to whichever store Use was given last, and that passing
 * none still leaves a working one.
 */
#include <gtest/gtest.h>

#include "platform/store/MemoryProfile.h"
#include "platform/store/Profile.h"

namespace {

using engine::Profile;

TEST(ProfileTest, UsesTheGivenStoreAndFallsBackToMemoryForNone) {
    auto store = std::make_unique<engine::MemoryProfile>();
    store->WriteString("PlayerName", "Magix");
    // Ownership moves into Profile below, so this pointer is what lets the test look at the store
    // directly.
    engine::MemoryProfile* raw = store.get();
    Profile::Use(std::move(store));
    EXPECT_EQ(&Profile::Backend(), raw);
    EXPECT_EQ(Profile::ReadString("PlayerName"), "Magix");
    Profile::WriteInt("PlayerCoins", 250);
    Profile::WriteFloat("PlayerReward", 1.5f);
    EXPECT_EQ(raw->ReadInt("PlayerCoins"), 250);
    EXPECT_TRUE(Profile::Has("PlayerReward"));
    EXPECT_EQ(Profile::ReadFloat("PlayerReward"), 1.5f);
    Profile::Flush();
    Profile::EraseAll();
    EXPECT_FALSE(Profile::Has("PlayerCoins"));

    Profile::Use(nullptr);
    Profile::WriteInt("IsFirstStart", 1);
    EXPECT_EQ(Profile::ReadInt("IsFirstStart"), 1);
    Profile::Flush();
    Profile::EraseAll();
}

}  // namespace
