/*
 * Sets up status panels, hits, refills and renames them, and reads back the text and the two fill
 * layers. The front fill takes the new share of hit points at once, while the back fill follows
 * over time, so those tests advance the clock between checks. The first fixture starts from a
 * settled panel of 100 points; the player tests build their own, because the name shown depends on
 * what the profile holds at set-up.
 */
#include <gtest/gtest.h>

#include "DuelFixture.h"
#include "duel/CharacterStatus.h"
#include "duel/PlayerStatus.h"
#include "platform/core/DebugLog.h"
#include "platform/store/Profile.h"

namespace duel_test {
namespace {

class StatusPanelTest : public DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        parts = MakePanel(Make("Panel"));
        parts.status->SetUpStatus(100.f, "Zorix", engine::Sprite{"flag_3", {64.f, 48.f}});
        // Longer than the 0.7 s the back fill needs, so no trail from the set-up is still running
        // when a test starts its timing.
        Seconds(1.f);
    }
    PanelParts parts{};
};

TEST_F(StatusPanelTest, SetUpShowsFullHitPointsNameAndFlag) {
    EXPECT_EQ(parts.hp->text, "100/100");
    EXPECT_EQ(parts.name->text, "Zorix");
    EXPECT_EQ(parts.status->Name(), "Zorix");
    EXPECT_EQ(parts.flag->sprite.name, "flag_3");
    EXPECT_FLOAT_EQ(parts.front->fillAmount, 1.f);
    EXPECT_FLOAT_EQ(parts.back->fillAmount, 1.f);
}

// Seven digits are enough to show float rounding: 99.9f is really about 99.9000015, so 100 less
// that reads 0.09999847. 1234567 still fits as it is, while 12345678 has eight digits and turns to
// exponent form.
TEST_F(StatusPanelTest, HitPointsShowWithAtMostSevenSignificantDigits) {
    const struct {
        float maximum, hit;
        const char* shown;
    } cases[] = {
        {100.f, 12.5f, "87.5/100"},
        {100.f, 99.9f, "0.09999847/100"},
        {100.f, 100.f / 3.f, "66.66667/100"},
        {1234567.f, 0.f, "1234567/1234567"},
        {12345678.f, 0.f, "1.234568e+07/1.234568e+07"},
        {0.25f, 0.f, "0.25/0.25"},
    };
    for (const auto& c : cases) {
        // Each row sets the panel up anew, so hits do not add up from row to row.
        parts.status->SetUpStatus(c.maximum, "Zorix", engine::Sprite{});
        parts.status->DecreaseHP(c.hit);
        EXPECT_EQ(parts.hp->text, c.shown) << c.maximum << " less " << c.hit;
    }
}

TEST_F(StatusPanelTest, BackFillTrailsTheFrontFill) {
    parts.status->DecreaseHP(30.f);
    EXPECT_EQ(parts.hp->text, "70/100");
    EXPECT_FLOAT_EQ(parts.front->fillAmount, 0.7f);
    // Frames last 1/64 s, so the waits are whole frames: 12, 16 and 17, together 45 frames or
    // 0.703125 s. The middle check, at 0.4375 s, finds the back fill between 1 and 0.7.
    Seconds(0.1875f);  // 12 frames
    EXPECT_FLOAT_EQ(parts.back->fillAmount, 1.f) << "the back fill waits 0.2 s";
    Seconds(0.25f);
    EXPECT_LT(parts.back->fillAmount, 1.f);
    EXPECT_GT(parts.back->fillAmount, 0.7f);
    Seconds(0.265625f);  // 0.703125 s after the hit
    EXPECT_FLOAT_EQ(parts.back->fillAmount, 0.7f) << "and reaches the front fill 0.7 s after the hit";
}

TEST_F(StatusPanelTest, TwoQuickHitsLeaveTheBackFillAtTheLatestValue) {
    parts.status->DecreaseHP(20.f);
    Seconds(0.1f);
    parts.status->DecreaseHP(30.f);
    // The hits take 100 to 80 and then to 50. The first trail ends 0.7 s after the first hit, the
    // second about 0.1 s later. At about 0.75 s the fill is already below 0.8, and at about 0.85 s
    // it rests at 0.5, not at the first hit's value.
    Seconds(0.65f);
    EXPECT_LT(parts.back->fillAmount, 0.8f) << "the first trail has run";
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(parts.back->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(parts.front->fillAmount, 0.5f);
}

TEST_F(StatusPanelTest, AHitBeyondTheRemainingHitPointsStopsAtZero) {
    parts.status->DecreaseHP(60.f);
    // 40 points are left, so this hit would give -20; the text and both fills stop at zero.
    parts.status->DecreaseHP(60.f);
    Seconds(1.f);
    EXPECT_EQ(parts.hp->text, "0/100");
    EXPECT_FLOAT_EQ(parts.front->fillAmount, 0.f);
    EXPECT_FLOAT_EQ(parts.back->fillAmount, 0.f);
}

TEST_F(StatusPanelTest, StatusValuesGiveTheMaximumNotTheCurrentHitPoints) {
    parts.status->DecreaseHP(45.f);
    // Starts at zero so that the 100 can only come from the call; the current hit points are 55 by
    // then.
    float hp = 0.f;
    std::string name;
    engine::Sprite flag;
    parts.status->GetStatusValues(hp, name, flag);
    EXPECT_FLOAT_EQ(hp, 100.f);
    EXPECT_EQ(name, "Zorix");
    EXPECT_EQ(flag.name, "flag_3");
}

TEST_F(StatusPanelTest, ANewMaximumRefillsBothLayers) {
    parts.status->DecreaseHP(50.f);
    Seconds(1.f);
    parts.status->SetUpStatus(230.f, "Magon", engine::Sprite{"flag_1", {64.f, 48.f}});
    EXPECT_EQ(parts.hp->text, "230/230");
    EXPECT_FLOAT_EQ(parts.front->fillAmount, 1.f);
    // The back fill still stands at the 50 of 100 left by the hit, and it trails upwards to a full
    // bar just as it trails down.
    EXPECT_FLOAT_EQ(parts.back->fillAmount, 0.5f);
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(parts.back->fillAmount, 1.f);
}

TEST_F(StatusPanelTest, HideAndShowSwitchThePanelsObject) {
    parts.status->HideStatus();
    EXPECT_FALSE(parts.status->Object().ActiveSelf());
    parts.status->ShowStatus();
    EXPECT_TRUE(parts.status->Object().ActiveSelf());
}

class PlayerPanelTest : public DuelTest {};

TEST_F(PlayerPanelTest, WithoutASavedNameThePanelKeepsItsName) {
    PanelParts parts = MakePanel(Make("PlayerPanel"));
    parts.status->SetUpStatus(120.f);
    EXPECT_EQ(parts.status->Name(), "Player");
    EXPECT_EQ(parts.hp->text, "120/120");
    EXPECT_TRUE(engine::DebugLog::Contains("Status is set!"));
}

TEST_F(PlayerPanelTest, TheSavedNameIsShownAtSetUp) {
    // Saved before SetUpStatus, which is when the panel picks the name up.
    engine::Profile::WriteString(CharacterStatus::PLAYER_NAME, "Ann Lee");
    PanelParts parts = MakePanel(Make("PlayerPanel"));
    parts.status->SetUpStatus(100.f);
    EXPECT_EQ(parts.name->text, "Ann Lee");
}

TEST_F(PlayerPanelTest, RenamingShowsAtOnceAndIsSaved) {
    engine::SceneObject& object = Make("PlayerPanel");
    PanelParts parts = MakePanel<PlayerStatus>(object);
    auto& input = Make("NameInput").AddComponent<engine::TextInput>();
    // The parts hold a pointer to the base type; the cast is valid because MakePanel was asked for
    // a PlayerStatus. The input has to be linked before ChangeName reads it.
    auto* panel = static_cast<PlayerStatus*>(parts.status);
    panel->_nameInput = &input;
    input.SetText("Merlin");
    panel->ChangeName();
    EXPECT_EQ(parts.name->text, "Merlin");
    // The key is spelled out here, so changing it, which would lose names already saved, fails
    // this test.
    EXPECT_EQ(engine::Profile::ReadString("PlayerName"), "Merlin");

    // A later panel (the next run) shows the saved name.
    PanelParts next = MakePanel(Make("NextRunPanel"));
    next.status->SetUpStatus(100.f);
    EXPECT_EQ(next.status->Name(), "Merlin");
}

}  // namespace
}  // namespace duel_test
