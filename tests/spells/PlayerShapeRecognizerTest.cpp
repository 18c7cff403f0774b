/*
 * Drives the feedback label through the recognizer's calls: successes alternate between two texts,
 * a rejection shows a third without using up a turn, and Check leaves the label alone. The fixture
 * puts label and recognizer on one object and lets a frame pass before each test body, so the
 * tests begin with the counter already set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTest.h"
#include "platform/core/DebugLog.h"
#include "spells/PlayerShapeRecognizer.h"

namespace {

class PlayerShapeRecognizerTest : public testing_support::GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        engine::SceneObject& label = Make("Feedback");
        _label = &label.AddComponent<engine::TextLabel>();
        _recognizer = &label.AddComponent<PlayerShapeRecognizer>();
        _recognizer->_text = _label;
        Frames(1);  // the counter is set before the first frame
    }

    // Runs the operations named by the letters: s success, r rejection; returns the texts.
    std::vector<std::string> Run(const std::string& script) {
        std::vector<std::string> shown;
        for (char op : script) {
            if (op == 's') _recognizer->OnSuccessfulDraw();
            if (op == 'r') _recognizer->RenewText();
            // Recorded after every letter, so the result has one entry per letter even when the
            // text did not change.
            shown.push_back(_label->text);
        }
        return shown;
    }

    engine::TextLabel* _label = nullptr;
    PlayerShapeRecognizer* _recognizer = nullptr;
};

TEST_F(PlayerShapeRecognizerTest, SuccessesAlternateAndARejectionDoesNotBreakTheTurn) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Run("ssss"), (V{"Done!", "Nice!", "Done!", "Nice!"}));
    // The runs share one recognizer, so the turn carries over: the four successes above bring it
    // back to "Done!", and the two here, on either side of a rejection, do so again.
    EXPECT_EQ(Run("srs"), (V{"Done!", "Try Again!", "Nice!"}));
    EXPECT_EQ(Run("rr"), (V{"Try Again!", "Try Again!"}));
}

TEST_F(PlayerShapeRecognizerTest, TheFirstSuccessAfterTheStartShowsDoneWhateverTheSceneSet) {
    engine::SceneObject& other = Make("Other");
    auto& label = other.AddComponent<engine::TextLabel>();
    auto& recognizer = other.AddComponent<PlayerShapeRecognizer>();
    recognizer._text = label;
    // Has to be set before the frame below, which is when the counter gets its starting value and
    // this 1 is overwritten.
    recognizer.changeTextCounter = 1;
    Frames(1);
    recognizer.OnSuccessfulDraw();
    EXPECT_EQ(label.text, "Done!");
}

TEST_F(PlayerShapeRecognizerTest, CheckOnlyWritesToTheLog) {
    _label->text = "unchanged";
    _recognizer->Check();
    EXPECT_EQ(engine::DebugLog::Count("Checked"), 1u);
    EXPECT_EQ(_label->text, "unchanged");
}

}  // namespace
