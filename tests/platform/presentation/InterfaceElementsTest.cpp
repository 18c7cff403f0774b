/*
 * Checks the small interface pieces: button clicks, text entry, line vertices, particle effects
 * and screen density. Text entry has the most rules: text is cleaned and cut to a limit counted in
 * code points, and typing raises change events while SetText does not. Tests that need an active
 * scene object or passing frames use the fixture; the others work on bare objects or static
 * functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/core/Time.h"
#include "platform/presentation/Button.h"
#include "platform/presentation/LineStrip.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/Screen.h"
#include "platform/presentation/TextInput.h"

using namespace engine;

namespace {

class InterfaceElementsTest : public testing_support::FrameTest {};

TEST_F(InterfaceElementsTest, ButtonTakesClicksOnlyWhenActiveEnabledAndInteractable) {
    struct Case {
        bool parentActive, selfActive, enabled, interactable, taken;
    };
    // The first row meets all the conditions and the others break one each, so a failing row names
    // the condition at fault.
    const std::vector<Case> cases = {
        {true, true, true, true, true},   {false, true, true, true, false}, {true, false, true, true, false},
        {true, true, false, true, false}, {true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SceneObject& parent = Make("Panel");
        Button& b = Make("Button", &parent).AddComponent<Button>();
        int clicks = 0;
        b.OnClick.Add([&] { ++clicks; });
        parent.SetActive(c.parentActive);
        b.Object().SetActive(c.selfActive);
        b.SetEnabled(c.enabled);
        b.interactable = c.interactable;
        EXPECT_EQ(b.Click(), c.taken);
        EXPECT_EQ(clicks, c.taken ? 1 : 0);
    }
}

TEST(ButtonTemplateTest, ButtonInATemplateIgnoresClicksAndItsCopyKeepsNoHandlers) {
    // The object is built outside a scene, so the button refuses the click although it is
    // interactable and has a handler.
    SceneObject part("Button");
    Button& b = part.AddComponent<Button>();
    b.interactable = false;
    int clicks = 0;
    b.OnClick.Add([&] { ++clicks; });
    b.interactable = true;
    EXPECT_FALSE(b.Click());
    // Handlers refer to whatever the original was wired to, so a copy starts with none and has to
    // be wired anew.
    auto copy = b.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(static_cast<Button&>(*copy).OnClick.Empty());
    EXPECT_EQ(clicks, 0);
}

TEST(TextInputCutTest, CutsToTheLimitInCodePoints) {
    struct Case {
        std::string text;
        int limit;
        std::string expected;
    };
    // Literals are split where the next letter could join a hex escape: b is a hex digit, so
    // "\x99b" would be read as one escape. The expected texts end on whole characters, even where
    // one takes four bytes.
    const std::vector<Case> cases = {
        {"Merlin", 3, "Mer"},
        {"Merlin", 20, "Merlin"},
        {"Merlin", 0, "Merlin"},  // no limit
        {"\xC3\x84\xC3\xB6\xC3\xBC"
         "x",
         3, "\xC3\x84\xC3\xB6\xC3\xBC"},  // "Äöü" + x
        {"a\xF0\x9F\xA7\x99"
         "b",
         2, "a\xF0\x9F\xA7\x99"},                         // a, a four-byte wizard, b
        {"\xE6\xB3\x95\xE5\xB8\xAB", 1, "\xE6\xB3\x95"},  // two three-byte characters
        {"", 5, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TextInput::CutToLimit(c.text, c.limit), c.expected) << c.text;
}

TEST_F(InterfaceElementsTest, TextInputTypesUpToItsLimitAndRaisesOnlyOnChanges) {
    TextInput& input = Make("Name").AddComponent<TextInput>();
    input.characterLimit = 4;
    std::vector<std::string> changes, ends;
    input.OnValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
    input.OnEndEdit.Add([&](const std::string& t) { ends.push_back(t); });

    // "Zoë!!" has five characters and the limit is four, so one exclamation mark goes. The ë
    // counts once although it takes two bytes.
    input.SetText("Zo\xC3\xAB!!");  // "Zoë!!": cut, no event
    EXPECT_EQ(input.text, "Zo\xC3\xAB!");
    EXPECT_TRUE(changes.empty());

    input.Backspace();
    input.Backspace();  // removes the two-byte ë whole
    EXPECT_EQ(input.text, "Zo");
    // Without the line break and tab, e, y and z are left. "Zo" has room for two, so z is cut, and
    // the whole call raises a single change event carrying the final text.
    input.Type("e\n\tyz");  // control characters dropped, cut at the limit
    EXPECT_EQ(input.text, "Zoey");
    input.Type("x");  // at the limit: no change, no event
    EXPECT_EQ(changes, (std::vector<std::string>{"Zo\xC3\xAB", "Zo", "Zoey"}));

    input.Focus();
    input.EndEdit();
    EXPECT_FALSE(input.focused);
    EXPECT_EQ(ends, std::vector<std::string>{"Zoey"});
}

TEST_F(InterfaceElementsTest, FocusSelectsTheOldTextSoTheFirstKeyReplacesIt) {
    struct Case {
        const char* before;
        bool backspace;
        const char* typed;
        const char* after;
    };
    // Backspace on selected text clears all of it, not just the last character. An empty field has
    // nothing to select, so typing simply fills it.
    for (const Case& c : {Case{"Player", false, "Zed", "Zed"}, Case{"Player", true, "", ""},
                          Case{"Player", true, "Zed", "Zed"}, Case{"", false, "Zed", "Zed"}}) {
        TextInput& input = Make("Name").AddComponent<TextInput>();
        input.SetText(c.before);
        input.Focus();
        if (c.backspace) input.Backspace();
        input.Type(c.typed);
        input.Type("");  // nothing typed keeps what is there
        EXPECT_EQ(input.text, c.after) << c.before << " + " << c.typed;
        input.Type("!");  // the selection is gone: the next key adds
        EXPECT_EQ(input.text, std::string(c.after) + "!");
    }
}

TEST(TextInputTest, AnyBytesBecomeOneLineOfValidText) {
    struct Case {
        std::string bytes;
        std::string shown;
    };
    // U+FFFD in UTF-8. Bad bytes are marked one by one: the overlong pair gives two marks, the
    // three surrogate bytes give three.
    const std::string REPLACEMENT = "\xEF\xBF\xBD";
    // Control characters turn into spaces one for one, so a carriage return with its line feed
    // leaves two. Type differs here: it drops them.
    for (const Case& c : {Case{"Zo\xC3\xAB", "Zo\xC3\xAB"},                               // valid text is kept
                          Case{"two\nlines\r\n", "two lines  "},                          // line breaks as spaces
                          Case{"tab\tbell\x07", "tab bell "},                             // control characters
                          Case{"bad\xFF", "bad" + REPLACEMENT},                           // not a lead byte
                          Case{"cut\xC3", "cut" + REPLACEMENT},                           // a character cut short
                          Case{"\xC0\xAF", REPLACEMENT + REPLACEMENT},                    // an overlong slash
                          Case{"\xED\xA0\x80", REPLACEMENT + REPLACEMENT + REPLACEMENT},  // a surrogate
                          Case{"\xE2\x80\xA8", " "},                                      // the line separator
                          Case{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}}) {                // four bytes
        EXPECT_EQ(TextInput::OneLine(c.bytes), c.shown) << c.bytes;
    }
    TextInput input;
    input.characterLimit = 4;
    // The literal is split because c is a hex digit and would join \xFF. Cleaning gives six
    // characters: a, space, b, the mark, c and d. The limit of four then keeps the mark, whose
    // three bytes count as one character. Cutting cannot come first, as cleaning may change the
    // number of characters.
    input.SetText(
        "a\nb\xFF"
        "cd");
    EXPECT_EQ(input.text, "a b" + REPLACEMENT);  // made one line, then cut to the limit
}

TEST(LineStripTest, VertexCountKeepsVerticesAndZeroFills) {
    LineStrip line;
    line.SetVertexCount(2);
    line.SetVertex(0, {1.f, 2.f, 3.f});
    line.SetVertex(1, {4.f, 5.f, 6.f});
    line.SetVertex(2, {9.f, 9.f, 9.f});  // out of range: ignored
    line.SetVertex(-1, {9.f, 9.f, 9.f});
    // Growing the strip shows that the write to index 2 was really dropped: the new vertex is
    // zero, not 9. Shrinking keeps the front, and a negative count is taken as zero.
    line.SetVertexCount(3);
    EXPECT_EQ(line.Vertices(), (std::vector<glm::vec3>{{1.f, 2.f, 3.f}, {4.f, 5.f, 6.f}, {0.f, 0.f, 0.f}}));
    line.SetVertexCount(1);
    EXPECT_EQ(line.Vertices(), (std::vector<glm::vec3>{{1.f, 2.f, 3.f}}));
    line.SetVertexCount(-4);
    EXPECT_EQ(line.VertexCount(), 0);
}

TEST_F(InterfaceElementsTest, ParticleEffectAgesInGameTimeAndAOneShotStopsEmitting) {
    auto& burst = Make("Burst").AddComponent<ParticleEffect>("sparks", 0.5f);
    auto& aura = Make("Aura").AddComponent<ParticleEffect>("glow", 0.5f, glm::vec4(1.f), true);
    Time::SetTimeScale(0.5f);
    // 64 frames at half speed bring the age to exactly 0.5, the length of both effects. Reaching
    // the length is enough to stop the one-shot, while the effect built with true as its last
    // argument goes on.
    Frames(64);  // half a second of game time
    EXPECT_FLOAT_EQ(burst.Age(), 0.5f);
    EXPECT_FALSE(burst.IsEmitting());
    EXPECT_TRUE(aura.IsEmitting());
    EXPECT_NE(SceneRef().Find("Burst"), nullptr);  // removing it is its creator's business
    // Enabling again starts the effect from age zero, so a finished one-shot can be used once more
    // without a new object.
    burst.SetEnabled(false);
    burst.SetEnabled(true);
    EXPECT_FLOAT_EQ(burst.Age(), 0.f);
    EXPECT_TRUE(burst.IsEmitting());
}

TEST(ScreenTest, DensityKeepsTheLastSensibleValue) {
    Screen::SetDensity(2.5f);
    EXPECT_FLOAT_EQ(Screen::Density(), 2.5f);
    Screen::SetDensity(0.f);
    Screen::SetDensity(-1.f);
    EXPECT_FLOAT_EQ(Screen::Density(), 2.5f);
    // Density is static and outlives the test, so it is set to 1 for the tests that run after this
    // one.
    Screen::SetDensity(1.f);
}

}  // namespace
