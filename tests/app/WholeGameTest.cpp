// A whole run of the desktop game from a new profile: the boot screen, the tutorial played by
// tracing its rune, the main menu, the opponent search, the countdown, one duel fought by
// tracing every rune shown, the result and the way back to the menu. Screenshots are taken
// at each of these moments and checked for what the player should see there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "AppHarness.h"
#include "PhoneShapes.h"
#include "app/UiLayout.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/StrokeShape.h"
#include "platform/presentation/Button.h"
#include "platform/presentation/TextLabel.h"
#include "platform/store/Profile.h"

namespace app_testing {
namespace {

engine::Scene* Active() { return engine::SceneManager::Active(); }

// The rune the player is asked to trace, in viewport pixels along its points (none when no
// rune shows).
std::vector<glm::vec2> ShownRune(const AppHarness& h) {
    std::vector<glm::vec2> out;
    const app::CanvasMapping mapping = h.App().Viewport().Mapping();
    for (const auto& p : h.Layout()) {
        const auto* shape = p.object->GetComponent<engine::StrokeShape>();
        if (!shape || shape->Points()->size() < 2) continue;
        const float a = p.angleDegrees * 3.14159265f / 180.f;
        for (const glm::vec2& q : *shape->Points()) {
            const glm::vec2 s = q * p.scale;
            out.push_back(mapping.ToPixels(p.center + glm::vec2(s.x * std::cos(a) - s.y * std::sin(a),
                                                                 s.x * std::sin(a) + s.y * std::cos(a))));
        }
        break;
    }
    return out;
}

// The windows the whole run is played in: the desktop's 9:16 window (its screenshots are the
// README's) and a tall phone with a notch and a home bar.
struct RunWindow {
    std::string shotPrefix;
    glm::ivec2 size;
    std::optional<app::SafeArea> safeArea;
};
const RunWindow RUN_WINDOWS[] = {
    {"", {app::AppOptions::DEFAULT_WIDTH, app::AppOptions::DEFAULT_HEIGHT}, std::nullopt},
    {"layout-390x844-", {390, 844}, app::SafeArea{47.f, 0.f, 34.f, 0.f}},
};

void PrintTo(const RunWindow& w, std::ostream* out) {
    *out << w.size.x << "x" << w.size.y << (w.safeArea ? " notched" : "");
}

class WholeGameRun : public ::testing::TestWithParam<RunWindow> {
protected:
    void SetUp() override {
        if (const char* dir = std::getenv("GLYPHCAST_SCREENSHOT_DIR")) _shots = dir;
        else _shots = std::filesystem::temp_directory_path() / "glyphcast-whole-game-shots";
        std::filesystem::create_directories(_shots);
        AppHarness::Options o;
        o.screenshotDir = _shots;
        o.width = GetParam().size.x;
        o.height = GetParam().size.y;
        o.safeArea = GetParam().safeArea;
        _h = std::make_unique<AppHarness>(o);
    }
    void TearDown() override { _h.reset(); }

    // Saves the screen, checks that its interface fits every phone, and reads it.
    ScreenReader Shot(const std::string& name) {
        EXPECT_TRUE(_h->App().SaveScreenshot(GetParam().shotPrefix + name)) << name;
        ExpectFitsEveryPhone(*Active(), name);
        return _h->Screen();
    }
    // Where an element of the active screen is drawn, in this window's canvas units.
    glm::vec2 Where(const std::string& name) const {
        const auto layout = _h->Layout();
        const auto* p = Shown(layout, name);
        EXPECT_TRUE(p) << name;
        return p ? p->center : glm::vec2(0.f);
    }
    bool TapShown(const std::string& name) { return _h->TapShown(name); }
    // Traces the shown rune once; false when none shows.
    bool TraceRune() {
        const auto rune = ShownRune(*_h);
        if (rune.empty()) return false;
        _h->Stroke(rune);
        return true;
    }

    // The reason shown under the player's message ("" when none).
    static std::string ShownReason() {
        const engine::SceneObject* o = Active() ? Active()->Find("StrokeReason") : nullptr;
        const auto* label = o ? o->GetComponent<engine::TextLabel>() : nullptr;
        return label ? label->text : "";
    }
    // Two strokes that fail, each shot a moment later: the rune traced backwards (the reason),
    // then traced with a wide bulge through its middle (the trace, its strays coloured).
    void ShootFailedStrokes() {
        const auto rune = ShownRune(*_h);
        std::vector<glm::vec2> dense;
        for (std::size_t i = 1; i < rune.size(); ++i)
            for (int k = 0; k < 12; ++k) dense.push_back(glm::mix(rune[i - 1], rune[i], float(k) / 12.f));
        dense.push_back(rune.back());
        _h->Stroke(std::vector<glm::vec2>(dense.rbegin(), dense.rend()));
        _h->Seconds(0.25f);
        EXPECT_EQ(ShownReason(), "wrong direction");
        const engine::SceneObject* title = Active()->Find("RuneTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_NE(title->GetComponent<engine::TextLabel>()->text.find(" - "), std::string::npos)
            << "the spell's name and element";
        Shot("duel-reason");
        _h->Seconds(2.5f);
        EXPECT_EQ(ShownReason(), "") << "the reason goes with its message";
        for (std::size_t i = dense.size() / 3; i < 2 * dense.size() / 3; ++i) dense[i].y -= 260.f;
        _h->Stroke(dense);
        _h->Seconds(0.25f);
        Shot("duel-trace");
        _h->Seconds(1.5f);
    }

    std::filesystem::path _shots;
    std::unique_ptr<AppHarness> _h;
};

TEST_P(WholeGameRun, PlaysFromANewProfileThroughTutorialMenuAndOneDuel) {
    AppHarness& h = *_h;
    const glm::vec3 gold{1.f, 0.80f, 0.25f};

    // Boot.
    h.Frames(6);
    ASSERT_EQ(Active()->BuildIndex(), 0);
    {
        ScreenReader s = Shot("boot");
        EXPECT_GT(s.Share({0, 300}, {900, 160}, gold, 0.12f), 0.08f) << "the gold title";
        EXPECT_GT(s.Share({0, -700}, {1000, 200}, {0.22f, 0.15f, 0.40f}, 0.04f), 0.9f) << "the purple backdrop";
        EXPECT_GT(s.Variety(Where("LoadingBar"), {760, 60}), 1) << "the loading bar";
        const glm::vec2 label = Where("Loading") - Where("LoadingBar");
        EXPECT_NEAR(label.x, 0.f, 1.f) << "\"Loading...\" stays over its bar on every screen";
        EXPECT_NEAR(label.y, 90.f, 1.f) << "\"Loading...\" stays over its bar on every screen";
    }

    // The tutorial, from a new profile.
    ASSERT_TRUE(h.Until([] { return Active()->BuildIndex() == 1; }, 15.f));
    ASSERT_TRUE(h.Until([&] { return !ShownRune(h).empty() && IsShown("DrawInstruction"); }, 15.f));
    h.Seconds(1.0f);
    {
        ScreenReader s = Shot("tutorial-lesson");
        EXPECT_GT(s.Share({0, 240}, {1000, 100}, gold, 0.15f), 0.05f) << "the lesson's instruction";
        const auto rune = ShownRune(h);
        const glm::vec2 mid = h.App().Viewport().Mapping().ToCanvas(rune[rune.size() / 2]);
        EXPECT_GT(s.Mean(mid, {20, 20}).r, 0.6f) << "the rune's bright line";
        EXPECT_GT(s.Variety({0, 0}, {1080, 1920}), 40) << "the world behind the lesson";
    }
    int strokes = 0;
    while (!IsShown("TutorialReward") && strokes < 40) {
        if (TraceRune()) ++strokes;
        h.Seconds(0.6f);
    }
    ASSERT_TRUE(h.Until([] { return IsShown("TutorialReward"); }, 10.f)) << "the tutorial's end screen after " << strokes << " strokes";
    h.Seconds(1.0f);
    {
        ScreenReader s = Shot("tutorial-end");
        EXPECT_GT(s.Share(Where("TutorialReward"), {400, 100}, {0.35f, 0.80f, 0.35f}, 0.2f), 0.4f)
            << "the green claim button";
    }
    ASSERT_TRUE(TapShown("TutorialReward"));

    // The main menu.
    ASSERT_TRUE(h.Until([] { return Active()->BuildIndex() == 2 && IsShown("StartFight"); }, 15.f));
    h.Seconds(2.5f);
    {
        ScreenReader s = Shot("menu");
        EXPECT_GT(s.Share(Where("StartFight"), {400, 100}, {0.98f, 0.62f, 0.18f}, 0.2f), 0.4f)
            << "the orange duel button";
        EXPECT_GT(s.Share(Where("Coins"), {300, 96}, {0.25f, 0.18f, 0.45f}, 0.12f), 0.2f) << "the coin pill";
        EXPECT_GT(s.Variety({0, 100}, {1080, 500}), 40) << "the wizard in the world";
    }
    ASSERT_TRUE(TapShown("StartFight"));

    // The opponent search.
    ASSERT_TRUE(h.Until([] { return IsShown("FindingText"); }, 5.f));
    h.Seconds(1.2f);
    {
        ScreenReader s = Shot("search");
        EXPECT_GT(s.Share(Where("FindingText"), {1000, 100}, {1, 1, 1}, 0.1f), 0.02f) << "the search's caption";
    }

    // The countdown.
    ASSERT_TRUE(h.Until([] { return IsShown("Three") || IsShown("Two") || IsShown("One"); }, 10.f));
    h.Frames(12);
    {
        ScreenReader s = Shot("countdown");
        EXPECT_GT(s.Share({0, 200}, {500, 320}, {1, 1, 1}, 0.1f), 0.04f) << "the big number";
    }

    // The duel: trace every rune until it is decided.
    ASSERT_TRUE(h.Until([&] { return !ShownRune(h).empty(); }, 10.f));
    ShootFailedStrokes();
    h.App().Stats().Clear();
    bool duelShot = false;
    strokes = 0;
    while (!IsShown("WinReward") && !IsShown("LoseReward") && strokes < 60) {
        if (TraceRune()) {
            ++strokes;
            if (!duelShot && strokes == 2) {
                h.Seconds(0.25f);
                ScreenReader s = Shot("duel");
                duelShot = true;
                EXPECT_GT(s.Variety({0, 300}, {1080, 800}), 40) << "the arena and the duellists";
                EXPECT_GT(s.Share(Where("PlayerStatus"), {400, 120}, {0.20f, 0.14f, 0.36f}, 0.12f), 0.1f)
                    << "the player's panel";
                // Pictures, glows, text and shapes share the atlas: the duel frame's pieces join in
                // one geometry call per material (the world's solids, the see-through shapes
                // among them, what blends, what adds light, the player's ink).
                EXPECT_LE(h.App().DrawCalls(), 10) << "geometry calls in a duel frame";
            }
        }
        h.Seconds(0.4f);
    }
    const double median = h.App().Stats().Median(), worst = h.App().Stats().Worst();
    const std::size_t frames = h.App().Stats().Count();
    std::printf("duel frame time (step + draw, %dx%d software): median %.2f ms, worst %.2f ms over %zu frames\n",
                h.App().Viewport().size.x, h.App().Viewport().size.y, median, worst, frames);
    ASSERT_TRUE(h.Until([] { return IsShown("WinReward") || IsShown("LoseReward"); }, 20.f)) << strokes << " strokes";
    h.Seconds(1.0f);
    const bool won = IsShown("WinReward");
    {
        ScreenReader s = Shot("result");
        EXPECT_GT(s.Share({0, 480}, {800, 160}, won ? gold : glm::vec3(0.85f, 0.85f, 0.95f), 0.15f), 0.035f)
            << "the title";
        EXPECT_GT(s.Share({0, -150}, {400, 100}, won ? glm::vec3(0.35f, 0.80f, 0.35f) : glm::vec3(0.98f, 0.62f, 0.18f), 0.2f), 0.4f)
            << "the collect button";
    }
    ASSERT_TRUE(TapShown(won ? "WinReward" : "LoseReward"));

    // Back in the menu, the reward paid.
    ASSERT_TRUE(h.Until([] { return IsShown("StartFight"); }, 10.f));
    h.Seconds(2.5f);
    Shot("menu-after-duel");
    EXPECT_GT(engine::Profile::ReadInt("PlayerCoins"), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, WholeGameRun, ::testing::ValuesIn(RUN_WINDOWS), [](const auto& info) {
    return "Window" + std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
});

}  // namespace
}  // namespace app_testing
