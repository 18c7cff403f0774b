#include <gtest/gtest.h>

#include "platform/store/MemoryProfile.h"
#include "platform/store/Profile.h"

namespace {

using engine::Profile;

TEST(ProfileTest, UsesTheGivenStoreAndFallsBackToMemoryForNone) {
    auto store = std::make_unique<engine::MemoryProfile>();
    store->SetString("PlayerName", "Magix");
    engine::MemoryProfile* raw = store.get();
    Profile::Use(std::move(store));
    EXPECT_EQ(&Profile::Backend(), raw);
    EXPECT_EQ(Profile::GetString("PlayerName"), "Magix");
    Profile::SetInt("PlayerCoins", 250);
    Profile::SetFloat("PlayerReward", 1.5f);
    EXPECT_EQ(raw->GetInt("PlayerCoins"), 250);
    EXPECT_TRUE(Profile::HasKey("PlayerReward"));
    EXPECT_EQ(Profile::GetFloat("PlayerReward"), 1.5f);
    Profile::Flush();
    Profile::DeleteAll();
    EXPECT_FALSE(Profile::HasKey("PlayerCoins"));

    Profile::Use(nullptr);
    Profile::SetInt("IsFirstStart", 1);
    EXPECT_EQ(Profile::GetInt("IsFirstStart"), 1);
    Profile::Flush();
    Profile::DeleteAll();
}

}  // namespace
