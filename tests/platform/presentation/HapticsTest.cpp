/*
 * Checks the haptics switch, the record of what played and the callback that plays it, and then
 * the text names of the kinds. Play reaches both the callback and the record, but only while
 * haptics are switched on. This state is static, so the fixture restores it around a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/presentation/Haptics.h"

using namespace engine;

namespace {

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { Haptics::Reset(); }
    void TearDown() override {
        // The player may be a lambda that refers to a local of the finished test, so it must be
        // gone before a later test calls Play.
        Haptics::SetPlayer(nullptr);
        Haptics::Reset();
    }
};

TEST_F(HapticsTest, SwitchedOffNothingPlaysOrIsRecorded) {
    std::vector<HapticKind> heard;
    Haptics::SetPlayer([&](HapticKind k) { heard.push_back(k); });
    Haptics::SetEnabled(false);
    Haptics::Play(HapticKind::HeavyImpact);
    EXPECT_TRUE(Haptics::Played().empty());
    EXPECT_TRUE(heard.empty());
    // Switching on does not bring back the impact dropped above; from here on, repeats are kept
    // and order is preserved.
    Haptics::SetEnabled(true);
    Haptics::Play(HapticKind::Success);
    Haptics::Play(HapticKind::Selection);
    Haptics::Play(HapticKind::Success);
    EXPECT_EQ(Haptics::Played(),
              (std::vector<HapticKind>{HapticKind::Success, HapticKind::Selection, HapticKind::Success}));
    EXPECT_EQ(heard, Haptics::Played());
    EXPECT_EQ(Haptics::CountOf(HapticKind::Success), 2u);
    EXPECT_EQ(Haptics::CountOf(HapticKind::HeavyImpact), 0u);
}

TEST_F(HapticsTest, ResetSwitchesOnAndForgetsWhatPlayed) {
    Haptics::Play(HapticKind::Warning);
    Haptics::SetEnabled(false);
    Haptics::Reset();
    EXPECT_TRUE(Haptics::IsEnabled());
    EXPECT_TRUE(Haptics::Played().empty());
}

TEST(HapticNameTest, EveryKindHasItsName) {
    const std::vector<std::pair<HapticKind, std::string>> names = {
        {HapticKind::Selection, "selection"},      {HapticKind::Success, "success"},
        {HapticKind::Warning, "warning"},          {HapticKind::Failure, "failure"},
        {HapticKind::LightImpact, "light impact"}, {HapticKind::MediumImpact, "medium impact"},
        {HapticKind::HeavyImpact, "heavy impact"}, {HapticKind::SoftImpact, "soft impact"},
    };
    for (const auto& [kind, name] : names) EXPECT_EQ(HapticName(kind), name);
}

}  // namespace
