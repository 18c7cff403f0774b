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
#include "app/UiLayout.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/StrokeShape.h"
#include "platform/presentation/Button.h"
#include "platform/store/Profile.h"

namespace app_testing {
namespace {

engine::Scene* Active() { return engine::SceneManager::Active(); }

// An object of the active scene shown on a screen canvas, by name.
const app::UiPlacement* Shown(const std::vector<app::UiPlacement>& layout, const std::string& name) {
    for (const auto& p : layout)
        if (p.object->Name() == name) return &p;
    return nullptr;
}

bool IsShown(const std::string& name) {
    if (!Active()) return false;
    const auto layout = app::LayoutInterface(*Active());
    const auto* p = Shown(layout, name);
    return p && std::abs(p->scale.x) > 0.5f && std::abs(p->scale.y) > 0.5f;
}

// The rune the player is asked to trace, in viewport pixels along its points (none when no
// rune shows).
std::vector<glm::vec2> ShownRune(const app::App& game) {
    std::vector<glm::vec2> out;
    if (!Active()) return out;
    const app::CanvasMapping mapping{glm::vec2(game.Box().size)};
    for (const auto& p : app::LayoutInterface(*Active())) {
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

class WholeGameRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* dir = std::getenv("GLYPHCAST_SCREENSHOT_DIR")) _shots = dir;
        else _shots = std::filesystem::temp_directory_path() / "glyphcast-whole-game-shots";
        std::filesystem::create_directories(_shots);
        AppHarness::Options o;
        o.screenshotDir = _shots;
        _h = std::make_unique<AppHarness>(o);
    }
    void TearDown() override { _h.reset(); }

    ScreenReader Shot(const std::string& name) {
        EXPECT_TRUE(_h->App().SaveScreenshot(name)) << name;
        return ScreenReader(_h->App().Capture());
    }
    bool TapShown(const std::string& name) {
        const auto layout = app::LayoutInterface(*Active());
        const auto* p = Shown(layout, name);
        if (!p) return false;
        _h->Tap(p->center);
        return true;
    }
    // Traces the shown rune once; false when none shows.
    bool TraceRune() {
        const auto rune = ShownRune(_h->App());
        if (rune.empty()) return false;
        _h->Stroke(rune);
        return true;
    }

    std::filesystem::path _shots;
    std::unique_ptr<AppHarness> _h;
};

TEST_F(WholeGameRun, PlaysFromANewProfileThroughTutorialMenuAndOneDuel) {
    AppHarness& h = *_h;
    const glm::vec3 gold{1.f, 0.80f, 0.25f};

    // Boot.
    h.Frames(6);
    ASSERT_EQ(Active()->BuildIndex(), 0);
    {
        ScreenReader s = Shot("boot");
        EXPECT_GT(s.Share({0, 300}, {900, 160}, gold, 0.12f), 0.08f) << "the gold title";
        EXPECT_GT(s.Share({0, -700}, {1000, 200}, {0.22f, 0.15f, 0.40f}, 0.04f), 0.9f) << "the purple backdrop";
        EXPECT_GT(s.Variety({0, -520}, {760, 60}), 1) << "the loading bar";
    }

    // The tutorial, from a new profile.
    ASSERT_TRUE(h.Until([] { return Active()->BuildIndex() == 1; }, 15.f));
    ASSERT_TRUE(h.Until([&] { return !ShownRune(h.App()).empty() && IsShown("DrawInstruction"); }, 15.f));
    h.Seconds(1.0f);
    {
        ScreenReader s = Shot("tutorial-lesson");
        EXPECT_GT(s.Share({0, 240}, {1000, 100}, gold, 0.15f), 0.05f) << "the lesson's instruction";
        const auto rune = ShownRune(h.App());
        const glm::vec2 mid = app::CanvasMapping{glm::vec2(h.App().Box().size)}.ToCanvas(rune[rune.size() / 2]);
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
        EXPECT_GT(s.Share({0, -160}, {400, 100}, {0.35f, 0.80f, 0.35f}, 0.2f), 0.4f) << "the green claim button";
    }
    ASSERT_TRUE(TapShown("TutorialReward"));

    // The main menu.
    ASSERT_TRUE(h.Until([] { return Active()->BuildIndex() == 2 && IsShown("StartFight"); }, 15.f));
    h.Seconds(2.5f);
    {
        ScreenReader s = Shot("menu");
        EXPECT_GT(s.Share({0, -820}, {400, 100}, {0.98f, 0.62f, 0.18f}, 0.2f), 0.4f) << "the orange duel button";
        EXPECT_GT(s.Share({-360, 880}, {300, 96}, {0.25f, 0.18f, 0.45f}, 0.12f), 0.2f) << "the coin pill";
        EXPECT_GT(s.Variety({0, 100}, {1080, 500}), 40) << "the wizard in the world";
    }
    ASSERT_TRUE(TapShown("StartFight"));

    // The opponent search.
    ASSERT_TRUE(h.Until([] { return IsShown("FindingText"); }, 5.f));
    h.Seconds(1.2f);
    {
        ScreenReader s = Shot("search");
        EXPECT_GT(s.Share({0, 560}, {1000, 100}, {1, 1, 1}, 0.1f), 0.03f) << "the search's caption";
    }

    // The countdown.
    ASSERT_TRUE(h.Until([] { return IsShown("Three") || IsShown("Two") || IsShown("One"); }, 10.f));
    h.Frames(12);
    {
        ScreenReader s = Shot("countdown");
        EXPECT_GT(s.Share({0, 200}, {500, 320}, {1, 1, 1}, 0.1f), 0.04f) << "the big number";
    }

    // The duel: trace every rune until it is decided.
    ASSERT_TRUE(h.Until([&] { return !ShownRune(h.App()).empty(); }, 10.f));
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
                EXPECT_GT(s.Share({-270, 820}, {400, 120}, {0.20f, 0.14f, 0.36f}, 0.12f), 0.1f) << "the player's panel";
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
                h.App().Box().size.x, h.App().Box().size.y, median, worst, frames);
    ASSERT_TRUE(h.Until([] { return IsShown("WinReward") || IsShown("LoseReward"); }, 20.f)) << strokes << " strokes";
    h.Seconds(1.0f);
    const bool won = IsShown("WinReward");
    {
        ScreenReader s = Shot("result");
        EXPECT_GT(s.Share({0, 480}, {800, 160}, won ? gold : glm::vec3(0.85f, 0.85f, 0.95f), 0.15f), 0.05f) << "the title";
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

}  // namespace
}  // namespace app_testing
