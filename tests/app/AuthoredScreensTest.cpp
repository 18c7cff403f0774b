// The game's own scenes, placed the way the front end places them: what a player sees fits
// the screen, opens and closes where it should and does not collide.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "app/SceneRenderer.h"
#include "app/TextFit.h"
#include "app/TextRenderer.h"
#include "app/UiLayout.h"
#include "content/GameContent.h"
#include "duel/CharacterStatus.h"
#include "game/GameTest.h"
#include "menus/CharacterChooser.h"
#include "menus/CharacterModelsData.h"
#include "menus/FlagChooser.h"
#include "menus/FlagsImagesData.h"
#include "menus/Settings.h"
#include "platform/assets/Assets.h"
#include "platform/core/SceneManager.h"
#include "platform/presentation/Button.h"
#include "platform/presentation/TextInput.h"
#include "platform/presentation/TextLabel.h"
#include "platform/presentation/UIRect.h"
#include "platform/store/Profile.h"
#include "spells/PlayerShapeRecognizer.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialPlayerController.h"

namespace {
using engine::SceneObject;

// Scene numbers handed to SceneManager::LoadNow. They must stay equal to the numbers
// content::RegisterGameScenes gives these scenes.
constexpr int TUTORIAL_SCENE = 1;
constexpr int MAIN_SCENE = 2;
// The screens the front end lays the canvas out on: the authored 9:16 one and a tall phone
// (9:20, its interface kept to the top and bottom edges).
const app::CanvasMapping SCREENS[] = {app::CanvasMapping::Authored(), app::CanvasMapping({1080.f, 2400.f})};

struct Rect {
    glm::vec2 min, max;
    // The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to
    // 10 and 10 to 20 fail at 10 < 10. A rectangle of no size still overlaps one it lies strictly
    // within.
    bool Overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    // Inclusive, unlike Overlaps: a rectangle flush with the screen's edge still counts as on the
    // screen.
    bool Inside(glm::vec2 lo, glm::vec2 hi) const {
        return min.x >= lo.x && min.y >= lo.y && max.x <= hi.x && max.y <= hi.y;
    }
};

// An object's rectangle where the front end draws it (unturned objects only).
Rect RectOf(const app::UiPlacement& p) {
    const auto* rect = p.object->GetComponent<engine::UIRect>();
    // The scale's sign is dropped because a mirrored object would otherwise get min and max
    // swapped: size 100 at scale -1 must still give half 50. An object without a UIRect becomes a
    // point at its centre.
    const glm::vec2 half = rect ? 0.5f * rect->size * glm::abs(p.scale) : glm::vec2(0.f);
    return {p.center - half, p.center + half};
}

// The result points into the given layout, so callers keep that vector in a local for as long as
// they use it. Null means the object was not placed at all.
const app::UiPlacement* Placed(const std::vector<app::UiPlacement>& layout, const SceneObject* object) {
    for (const auto& p : layout)
        if (p.object == object) return &p;
    return nullptr;
}

class AuthoredScreensTest : public testing_support::GameFrameTest {
protected:
    void SetUp() override {
        // The base fixture is set up before the scenes are registered, and both must be done
        // before a test calls LoadNow.
        GameFrameTest::SetUp();
        content::RegisterGameScenes();
    }
    engine::Scene& LoadMenu() {
        // Written before the load, so that whatever reads the value while the scene starts already
        // finds it.
        engine::Profile::WriteInt("IsFirstStart", 1);
        engine::SceneManager::LoadNow(MAIN_SCENE);
        // Two frames run before the scene is handed out, so tests measure a menu that has begun to
        // update and not one just built.
        Frames(2);
        return *engine::SceneManager::Active();
    }
    static constexpr float SETTLE = 0.6f;  // longer than any pop-up's animation
};

TEST_F(AuthoredScreensTest, TheClosedSettingsPanelIsOffTheScreenAndTheOpenOneOnTopOfTheMenu) {
    engine::Scene& scene = LoadMenu();
    auto* settings = scene.FindComponent<Settings>();
    ASSERT_TRUE(settings);
    const SceneObject* panel = settings->_buttonsPanel.Get();
    for (const app::CanvasMapping& mapping : SCREENS) {
        const glm::vec2 low = mapping.ViewportLow(), high = mapping.ViewportHigh();
        // Lays the interface out again at each call, since the panel moves between calls. EXPECT
        // is used because ASSERT returns without a value, which a lambda that returns a Rect
        // cannot do; hence the fallback to an empty one.
        auto closedRect = [&] {
            const auto layout = app::LayoutInterface(scene, mapping);
            const auto* p = Placed(layout, panel);
            EXPECT_TRUE(p);
            return p ? RectOf(*p) : Rect{};
        };
        const Rect screen{low, high};
        EXPECT_FALSE(closedRect().Overlaps(screen)) << "at the start";

        // The second round opens the panel from where closing left it, not from its authored
        // place, so a close that ends slightly off would show here.
        for (int round = 0; round < 2; ++round) {
            settings->OpenPanel();
            Seconds(SETTLE);
            // Kept in a local because open points into it and the loop below compares the other
            // placements with that entry.
            const auto layout = app::LayoutInterface(scene, mapping);
            const auto* open = Placed(layout, panel);
            ASSERT_TRUE(open);
            EXPECT_TRUE(RectOf(*open).Inside(low, high));
            // Nothing of the menu that comes after the panel in drawing order covers it.
            for (const auto& p : layout) {
                // What comes earlier in the sequence lies under the panel and may overlap it; the
                // equal case skips the panel itself. Objects of another canvas are left out of
                // this comparison.
                if (p.sequence <= open->sequence || p.canvas != open->canvas) continue;
                bool inPanel = false;
                // Climbs from the object to the root and stops early when it meets the panel. The
                // panel's own buttons are drawn after it and lie on it by design, so they must not
                // count as covering it.
                for (const SceneObject* at = p.object; at && !inPanel; at = at->Parent()) inPanel = at == panel;
                if (!inPanel && p.object->GetComponent<engine::Image>()) {
                    EXPECT_FALSE(RectOf(p).Overlaps(RectOf(*open))) << p.object->Name() << " draws over the open panel";
                }
            }
            settings->ClosePanel();
            Seconds(SETTLE);
            EXPECT_FALSE(closedRect().Overlaps(screen)) << "after closing, round " << round;
        }
    }
}

TEST_F(AuthoredScreensTest, EveryChooserEntryIsOnTheScreenAndTakesItsTap) {
    engine::Scene& scene = LoadMenu();
    auto* flags = scene.FindComponent<FlagChooser>();
    auto* characters = scene.FindComponent<CharacterChooser>();
    ASSERT_TRUE(flags && characters);
    // One row for each pop-up, so both go through the same checks. The open functions capture the
    // two chooser pointers by reference, which is fine as those locals outlive the loop.
    struct Chooser {
        const char* name;
        std::function<void()> open;
        const SceneObject* panel;
        // Buttons expected on the board: the number the data reports plus one for the starting
        // entry.
        std::size_t entries;
    };
    for (const Chooser& c :
         {Chooser{"flags", [&] { flags->OpenPanel(); }, flags->_flagsPanel.Get(),
                  static_cast<std::size_t>(flags->_flagsImagesData->GetNumberOfFlags()) + 1u},
          Chooser{"wizards", [&] { characters->OpenPanel(); }, characters->_iconPanel.Get(),
                  static_cast<std::size_t>(characters->_characterModelsData->GetNumberOfCharacters()) + 1u}}) {
        for (const app::CanvasMapping& mapping : SCREENS) {
            // Opened anew for each screen, because the tap at the end of the previous pass has
            // closed the pop-up.
            c.open();
            Seconds(SETTLE);
            const glm::vec2 low = mapping.ViewportLow(), high = mapping.ViewportHigh();
            const auto layout = app::LayoutInterface(scene, mapping);
            std::size_t found = 0;
            for (const auto& p : layout) {
                // An entry sits two levels below the panel. The parent is tested for null first,
                // as a root object in the layout has none to ask for its own parent.
                if (p.object->Parent() == nullptr || p.object->Parent()->Parent() != c.panel) continue;
                if (!p.object->GetComponent<engine::Button>()) continue;  // the entries, not the board's title
                ++found;
                EXPECT_TRUE(RectOf(p).Inside(low, high)) << c.name << " " << p.object->Name();
                // Comparing button pointers shows more than that something can be tapped: if
                // another button lay over the entry's middle, the hit would return that one
                // instead.
                EXPECT_EQ(app::HitTest(layout, p.center).button, p.object->GetComponent<engine::Button>())
                    << c.name << " " << p.object->Name() << " does not take a tap on its middle";
            }
            // Without this count the loop would pass with an entry absent from the layout, or with
            // no entries found at all.
            EXPECT_EQ(found, c.entries) << c.name << ": every entry, the starting one too";
            // A tap outside the board closes the pop-up.
            const app::UiHit outside = app::HitTest(layout, {0.f, low.y + 40.f});
            // Must stop the test here, as the button is used on the next line.
            ASSERT_TRUE(outside.button) << c.name;
            outside.button->Click();
            Seconds(SETTLE);
            EXPECT_FALSE(c.panel->ActiveSelf()) << c.name;
        }
    }
}

TEST_F(AuthoredScreensTest, TheTutorialsTextsNeverCollide) {
    engine::SceneManager::LoadNow(TUTORIAL_SCENE);
    engine::Scene& scene = *engine::SceneManager::Active();
    Frames(2);
    auto* player = scene.FindComponent<TutorialPlayerController>();
    auto* feedback = scene.FindComponent<PlayerShapeRecognizer>();
    // All three are checked before use; the controller is dereferenced right after this.
    ASSERT_TRUE(player && feedback && TutorialController::Instance());
    TutorialController::Instance()->StopAnimateTutorialDraw();

    // Lays out the scene as it is at this moment and compares the texts in it. The argument only
    // names the moment in a failure message.
    auto check = [&](const std::string& when) {
        const auto layout = app::LayoutInterface(scene);
        // Both lists hold pointers into layout, so they are good only within this call.
        std::vector<const app::UiPlacement*> texts, panels;
        for (const auto& p : layout) {
            const auto* label = p.object->GetComponent<engine::TextLabel>();
            // Only text a player could see takes part. A label faded down to an alpha of 0.01 may
            // share its place with the one that replaces it.
            if (label && label->Enabled() && !label->text.empty() && label->Alpha() > 0.02f) texts.push_back(&p);
            if (p.object->GetComponent<CharacterStatus>()) panels.push_back(&p);
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Starting at i + 1 compares each pair once and no text with itself: four texts give
            // six pairs.
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(RectOf(*texts[i]).Overlaps(RectOf(*texts[j])))
                    << when << ": " << texts[i]->object->Name() << " and " << texts[j]->object->Name();
            // A status panel hides no text but its own.
            for (const auto* panel : panels) {
                bool own = false;
                // Climbs from the text towards the root; meeting the panel on the way means that
                // the text is part of it and may lie on it.
                for (const SceneObject* at = texts[i]->object; at && !own; at = at->Parent()) own = at == panel->object;
                if (!own) {
                    EXPECT_FALSE(RectOf(*texts[i]).Overlaps(RectOf(*panel)))
                        << when << ": " << texts[i]->object->Name() << " under a status panel";
                }
            }
        }
    };
    check("the duel begins");
    // A cast: the praise, the stroke's verdict, then the attack lesson and the next rune.
    player->OnSuccessfulDraw(1.f);
    // The player and the recognizer are both told of the success directly, so the feedback runs
    // without a stroke having to be simulated.
    feedback->OnSuccessfulDraw();
    // Forty steps of a tenth cover four seconds. Looking at each step matters because texts fade
    // in and out, and two may meet only in the middle of that time.
    for (int step = 0; step < 40; ++step) {
        Seconds(0.1f);
        check("after a cast, " + std::to_string(step) + " tenths");
    }
}

// The name as the menu's name field shows it, at the size the default window draws it.
class NameFieldTest : public AuthoredScreensTest {
protected:
    // The order follows the dependencies: SDL_ttf before anything that opens a font, the surface
    // before its renderer, and the atlas before the text renderer that is given it. If an ASSERT
    // fails here the test body is skipped but TearDown still runs.
    void SetUp() override {
        AuthoredScreensTest::SetUp();
        ASSERT_EQ(TTF_Init(), 0);
        // The same 540 by 960 pixels as the mapping the test uses to turn canvas units into
        // pixels.
        _surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        ASSERT_TRUE(_renderer);
        _atlas = std::make_unique<app::TextureAtlas>(_renderer);
        _text = std::make_unique<app::TextRenderer>(_renderer, *_atlas, engine::Assets::Root() / "Fonts");
    }
    // Undoes SetUp backwards, so nothing outlives what it was made with, and the text renderer is
    // gone before TTF_Quit. The null checks cover a SetUp that stopped halfway.
    void TearDown() override {
        _text.reset();
        _atlas.reset();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
        TTF_Quit();
        AuthoredScreensTest::TearDown();
    }
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<app::TextureAtlas> _atlas;
    std::unique_ptr<app::TextRenderer> _text;
};

TEST_F(NameFieldTest, TheLongestNameOfWideLettersFitsItsBoxWhole) {
    engine::Scene& scene = LoadMenu();
    auto* input = scene.FindComponent<engine::TextInput>();
    ASSERT_TRUE(input);
    const SceneObject* shown = input->Object().FindChild("NameText");
    ASSERT_TRUE(shown);
    const auto& label = *shown->GetComponent<engine::TextLabel>();
    const auto layout = app::LayoutInterface(scene);
    const auto* placed = Placed(layout, shown);
    ASSERT_TRUE(placed);
    const float pixelsPerUnit = app::CanvasMapping{{540.f, 960.f}}.PixelsPerUnit();
    // The layout is in canvas units while text is measured in pixels, so the box is converted
    // before the two are compared.
    const float box = (RectOf(*placed).max.x - RectOf(*placed).min.x) * pixelsPerUnit;
    // The coins' right edge and the flag's left edge bound the room for the name; its box has to
    // lie between them, and may touch either.
    const float coins = RectOf(*Placed(layout, scene.FindWithTag("PlayerCoins")->Parent())).max.x;
    auto* flagChooser = scene.FindComponent<FlagChooser>();
    ASSERT_TRUE(flagChooser);
    const float flag = RectOf(*Placed(layout, &flagChooser->Object())).min.x;
    EXPECT_GE(RectOf(*placed).min.x, coins) << "the name's box runs over the coins";
    EXPECT_LE(RectOf(*placed).max.x, flag) << "the name's box runs over the flag";

    app::TextRenderer::Style style;
    style.pixelSize = label.fontSize * app::SceneRenderer::FONT_SCALE * pixelsPerUnit;
    style.rich = false;
    // The loop below calls TextFit itself, so its result says something about the menu only if the
    // label asks for one-line fitting.
    ASSERT_TRUE(label.fitOneLine);
    for (const char* wide : {"W", "M", "\xD0\x96" /* Zhe */, "\xE2\x80\x94" /* em dash */}) {
        std::string name;
        // Whole characters are appended, not bytes: Zhe takes two bytes in UTF-8 and the dash
        // three, so a limit of 10 would give 20 and 30 bytes.
        for (int i = 0; i < input->characterLimit; ++i) name += wide;
        const app::TextFit fit = app::TextFit::OneLine(*_text, name, box, style);
        // The fitted text has to be measured at the size the fit chose; at the original size a
        // shrunk name would seem too wide.
        app::TextRenderer::Style fitted = style;
        fitted.pixelSize = fit.pixelSize;
        EXPECT_LE(_text->Measure(fit.text, 0.f, fitted).x, box) << wide;
        // Shrinking has a floor, so that a long name stays readable. A name still too wide at that
        // size may lose characters, which is why the whole text is demanded only for W.
        EXPECT_GE(fit.pixelSize, style.pixelSize * app::TextFit::MIN_SCALE) << wide;
        if (std::string(wide) == "W") {
            EXPECT_EQ(fit.text, name) << "Latin capitals are shrunk, not cut";
        }
    }
}

}  // namespace
