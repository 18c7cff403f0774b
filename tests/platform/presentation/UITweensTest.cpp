/*
 * Checks the tweens that animate fill, colour, alpha and typed text on interface components. A
 * test builds a tween, lets frames carry it and reads the component halfway and at the end, where
 * the value must be exactly the target. The tween manager does the stepping, keeps count of active
 * tweens and can kill those of one component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/TextLabel.h"
#include "platform/presentation/UITweens.h"
#include "platform/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr int HALF_SECOND = 32;  // frames

class UITweensTest : public testing_support::FrameTest {
protected:
    void SetUp() override {
        // Tweens here are moved only by running frames, so the manager has to be in place before a
        // test builds one.
        TweenManager::Install();
        FrameTest::SetUp();
    }
    Image& MakeImage() { return Make("Bar").AddComponent<Image>(); }
    TextLabel& MakeLabel(std::string text = "") { return Make("Label").AddComponent<TextLabel>(std::move(text)); }
};

TEST_F(UITweensTest, FillMovesWithTheDefaultEasingAndEndsExactly) {
    Image& bar = MakeImage();
    UITweens::Fill(bar, 0.5f, 1.f);
    Frames(HALF_SECOND);
    // At half time the easing gives 1 - 0.5 * 0.5 = 0.75. The bar starts full and has 0.5 to lose,
    // so it stands at 0.625.
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.f - 0.5f * 0.75f);  // an ease-out quad is 3/4 done at half time
    Frames(HALF_SECOND);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(UITweensTest, FillStartsFromTheValueItHasWhenItStartsPlaying) {
    Image& bar = MakeImage();
    UITweens::Fill(bar, 0.f, 0.5f).Eased(Ease::Linear);
    // The start value is read late. From 0.5 down to 0, half the time leaves 0.25; a start taken
    // at build time would leave 0.5.
    bar.fillAmount = 0.5f;  // written after building, before the tween first moves
    Frames(HALF_SECOND / 2);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.25f);
}

TEST_F(UITweensTest, FillStaysWithinZeroAndOneEvenWhenTheEasingOvershoots) {
    Image& bar = MakeImage();
    bar.fillAmount = 0.f;
    // Both the target of 1.5 and the easing, which runs past its end before settling, push the
    // value above 1, so it has to be clamped on each step.
    UITweens::Fill(bar, 1.5f, 0.5f).Eased(Ease::OutBack);
    for (int i = 0; i < HALF_SECOND; ++i) {
        Frames(1);
        ASSERT_LE(bar.fillAmount, 1.f);
        ASSERT_GE(bar.fillAmount, 0.f);
    }
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.f);
}

TEST_F(UITweensTest, FadesMoveOnlyTheAlphaAndColourTweensMoveAll) {
    Image& picture = MakeImage();
    picture.color = {1.f, 0.f, 0.f, 1.f};
    TextLabel& label = MakeLabel("Nice!");
    label.color = {0.f, 1.f, 0.f, 0.f};
    TextLabel& tinted = MakeLabel("Ough...");
    UITweens::Fade(picture, 0.f, 1.f).Eased(Ease::Linear);
    UITweens::Fade(label, 1.f, 1.f).Eased(Ease::Linear);
    UITweens::Color(tinted, {0.f, 0.f, 0.f, 0.5f}, 1.f).Eased(Ease::Linear);
    // The third label starts as opaque white, so halfway its colour parts are 0.5 and its alpha is
    // (1 + 0.5) / 2 = 0.75.
    Frames(HALF_SECOND);
    EXPECT_EQ(picture.color, glm::vec4(1.f, 0.f, 0.f, 0.5f));
    EXPECT_EQ(label.color, glm::vec4(0.f, 1.f, 0.f, 0.5f));
    EXPECT_EQ(tinted.color, glm::vec4(0.5f, 0.5f, 0.5f, 0.75f));
    Frames(HALF_SECOND);
    EXPECT_FLOAT_EQ(picture.color.a, 0.f);
    EXPECT_FLOAT_EQ(label.Alpha(), 1.f);
    EXPECT_EQ(tinted.color, glm::vec4(0.f, 0.f, 0.f, 0.5f));
}

TEST_F(UITweensTest, ImageColourTweenEndsOnItsColour) {
    Image& picture = MakeImage();
    UITweens::Color(picture, {0.2f, 0.4f, 0.6f, 0.8f}, 0.5f);
    Frames(HALF_SECOND);
    // These values have no exact binary form and are compared without tolerance, so the last step
    // must land on the target itself.
    EXPECT_EQ(picture.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST_F(UITweensTest, TypedTextAtHalfTime) {
    struct Case {
        std::string start, text;
        bool richText;
        std::string atHalf;
    };
    // The count shown is rounded down. "Nice!" has five visible characters, so 2.5 becomes two,
    // and the closing tag is kept to leave the markup balanced. Typing over old text replaces it
    // from the front and leaves the rest until its turn comes.
    const std::vector<Case> cases = {
        {"", "Perfect", true, "Per"},             // 3.5 characters: three shown
        {"", "<b>Nice!</b>", true, "<b>Ni</b>"},  // tags take no room
        {"", "<b>Nice!</b>", false, "<b>Nic"},    // 12 plain characters: six
        {"xxxxxxx", "Awesome", true, "Awexxxx"},  // typed over the current text
        {"", "Zo\xC3\xAB!", true, "Zo"},          // characters, not bytes
    };
    for (const auto& c : cases) {
        TextLabel& label = MakeLabel(c.start);
        UITweens::TypeText(label, c.text, 1.f, c.richText).Eased(Ease::Linear);
        Frames(HALF_SECOND);
        EXPECT_EQ(label.text, c.atHalf) << c.text;
        Frames(HALF_SECOND);
        EXPECT_EQ(label.text, c.text);
    }
}

TEST_F(UITweensTest, TweenOfADestroyedLabelEndsQuietly) {
    TextLabel& label = MakeLabel();
    Tween typing = UITweens::TypeText(label, "Draw again!", 1.f);
    Tween fading = UITweens::Fade(label, 0.f, 1.f);
    Frames(HALF_SECOND);
    // Both tweens are only half done here. They must notice that their label is gone and end
    // without writing to it.
    SceneRef().Destroy(label.Object());
    Frames(HALF_SECOND * 2);
    EXPECT_FALSE(typing.IsActive());
    EXPECT_FALSE(fading.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(UITweensTest, KillByComponentFindsItsTweens) {
    Image& bar = MakeImage();
    UITweens::Fill(bar, 0.f, 1.f);
    UITweens::Fade(bar, 0.f, 1.f);
    EXPECT_TRUE(TweenManager::IsTweening(bar));
    // Kill returns how many tweens it ended. They had not moved yet, so the fill stays at 1
    // through the frames that follow.
    EXPECT_EQ(TweenManager::Kill(bar), 2);
    Frames(HALF_SECOND);
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.f);
}

}  // namespace
