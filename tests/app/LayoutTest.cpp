/*
 * Checks how a scene's UI tree becomes a list of placed rectangles, how a tap finds its control,
 * and how canvas units and pixels map to each other. The layout tests build canvases and children
 * with the fixture's helpers, call app::LayoutInterface, then look placements up by name or pass
 * the list to app::HitTest. A test that changes the scene lays it out again before its next check.
 * The last two tests need no scene and run tables of worked sizes through CanvasMapping and
 * GameViewport.
 */
#include <gtest/gtest.h>

#include "app/GameViewport.h"
#include "app/UiLayout.h"
#include "game/GameTest.h"
#include "platform/presentation/Button.h"
#include "platform/presentation/Canvas.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/TextInput.h"
#include "platform/presentation/TextLabel.h"
#include "platform/presentation/UIRect.h"

namespace {
using engine::SceneObject;

class UiLayoutTest : public testing_support::GameFrameTest {
protected:
    // Screen canvases come out of LayoutInterface sorted by order, lower first; one made with
    // world set comes out of LayoutWorldCanvases instead.
    SceneObject& CanvasRoot(const std::string& name, int order, bool world = false) {
        SceneObject& o = Make(name);
        auto& c = o.AddComponent<engine::Canvas>(order);
        c.worldSpace = world;
        return o;
    }
    // The position is relative to the parent and the rectangle extends half its size to each side
    // of it. A Box has no Image, so a tap can pass through it to what lies behind.
    SceneObject& Box(SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        SceneObject& o = parent.CreateChild(name);
        o.SetLocalPosition({at, 0.f});
        o.AddComponent<engine::UIRect>(size);
        return o;
    }
    // A Box that also has an Image, which is what makes it catch taps. An alpha of 0 lets them
    // through again.
    SceneObject& Picture(SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                         float alpha = 1.f) {
        SceneObject& o = Box(parent, name, at, size);
        o.AddComponent<engine::Image>(engine::Sprite{"ui/panel", size}, glm::vec4(1, 1, 1, alpha));
        return o;
    }
    // Returns the first placement with that name, or null when the object was not laid out. The
    // pointer points into the given vector, so it must not be used after that vector is gone.
    const app::UiPlacement* Find(const std::vector<app::UiPlacement>& layout, const std::string& name) {
        for (const auto& p : layout)
            if (p.object->Name() == name) return &p;
        return nullptr;
    }
};

TEST_F(UiLayoutTest, ChildrenFollowTheirParentsPositionScaleAndTurn) {
    SceneObject& canvas = CanvasRoot("Canvas", 0);
    canvas.SetLocalPosition({999, 999, 0});  // a screen canvas fills the screen wherever it stands
    SceneObject& group = Box(canvas, "Group", {100, 50}, {10, 10});
    group.SetLocalScale({2, 2, 1});
    group.SetLocalEulerAngles({0, 0, 90});
    // The offset (10, 0) doubles to (20, 0), turns to (0, 20) and is added to the group's centre
    // (100, 50), which gives (100, 70).
    Box(group, "Child", {10, 0}, {10, 10});
    const auto layout = app::LayoutInterface(SceneRef());
    const auto* child = Find(layout, "Child");
    ASSERT_TRUE(child);
    EXPECT_NEAR(child->center.x, 100.f, 1e-3f);
    EXPECT_NEAR(child->center.y, 70.f, 1e-3f);  // (10, 0) x 2, turned 90 degrees
    EXPECT_FLOAT_EQ(child->scale.x, 2.f);
    EXPECT_FLOAT_EQ(child->angleDegrees, 90.f);
    // The canvas has a placement of its own, and its (999, 999) must show up neither here nor in
    // the child's centre.
    EXPECT_NEAR(Find(layout, "Canvas")->center.x, 0.f, 1e-6f);
}

TEST_F(UiLayoutTest, CanvasesDrawByOrderAndHiddenObjectsAreLeftOut) {
    // Top is made before Bottom, so the expected list can only come from sorting by order: -1,
    // then 2, then 5.
    SceneObject& top = CanvasRoot("Top", 5);
    Box(top, "TopChild", {0, 0}, {1, 1});
    SceneObject& bottom = CanvasRoot("Bottom", -1);
    Box(bottom, "Shown", {0, 0}, {1, 1});
    Box(bottom, "Hidden", {0, 0}, {1, 1}).SetActive(false);
    SceneObject& holder = Make("WorldThing");  // a canvas anywhere in the tree counts
    SceneObject& nested = holder.CreateChild("NestedCanvas");
    nested.AddComponent<engine::Canvas>(2);
    CanvasRoot("InWorld", 9, true);
    std::vector<std::string> names;
    for (const auto& p : app::LayoutInterface(SceneRef())) names.push_back(p.object->Name());
    // Each canvas comes directly before its own children. WorldThing is missing because it is
    // neither a canvas nor under one, and InWorld because it is a world canvas.
    EXPECT_EQ(names, (std::vector<std::string>{"Bottom", "Shown", "NestedCanvas", "Top", "TopChild"}));
    const auto world = app::LayoutWorldCanvases(SceneRef());
    // The assertion ends the test on a wrong count, so world[0] below is never read from an empty
    // list.
    ASSERT_EQ(world.size(), 1u);
    EXPECT_EQ(world[0].canvas->Name(), "InWorld");
}

TEST_F(UiLayoutTest, ATapReachesTheTopmostControl) {
    SceneObject& canvas = CanvasRoot("Canvas", 0);
    // Under spans x from -200 to 200 and Over from 0 to 200, so they overlap on the right half.
    // Over is the later sibling and has to win there.
    SceneObject& under = Picture(canvas, "Under", {0, 0}, {400, 200});
    auto& underButton = under.AddComponent<engine::Button>();
    SceneObject& over = Picture(canvas, "Over", {100, 0}, {200, 200});
    auto& overButton = over.AddComponent<engine::Button>();
    SceneObject& caption = Box(over, "Caption", {0, 0}, {200, 100});
    caption.AddComponent<engine::TextLabel>("Go");
    SceneObject& field = Picture(canvas, "Field", {0, 400}, {300, 80});
    auto& input = field.AddComponent<engine::TextInput>();
    const auto layout = app::LayoutInterface(SceneRef());

    // One tap in canvas units and the control it should reach; two nulls mean that neither a
    // button nor a field is hit.
    struct Case {
        glm::vec2 at;
        engine::Button* button;
        engine::TextInput* input;
    };
    const Case cases[] = {
        {{150, 0}, &overButton, nullptr},    // on the caption: the label lets it through to its button
        {{-150, 0}, &underButton, nullptr},  // only the lower button there
        {{-199, 99}, &underButton, nullptr}, // its corner
        {{-201, 0}, nullptr, nullptr},       // just outside
        {{0, 400}, nullptr, &input},
        {{0, -600}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const app::UiHit hit = app::HitTest(layout, c.at);
        EXPECT_EQ(hit.button, c.button) << c.at.x << "," << c.at.y;
        EXPECT_EQ(hit.input, c.input) << c.at.x << "," << c.at.y;
    }
}

TEST_F(UiLayoutTest, APanelOnTopCatchesTapsButAnInvisibleOneDoesNot) {
    SceneObject& canvas = CanvasRoot("Canvas", 0);
    Picture(canvas, "Button", {0, 0}, {200, 200}).AddComponent<engine::Button>();
    // Order 1 puts this canvas above the button's canvas, so the panel is met first. It has an
    // Image but no Button, and the tap must stop there with an empty hit.
    SceneObject& shade = CanvasRoot("Shade", 1);
    SceneObject& panel = Picture(shade, "Panel", {0, 0}, {1080, 1920});
    EXPECT_FALSE(app::HitTest(app::LayoutInterface(SceneRef()), {0, 0}));
    // The panel stays active and in place; with alpha 0 alone the tap has to reach the button
    // below.
    panel.GetComponent<engine::Image>()->color.a = 0.f;
    EXPECT_TRUE(app::HitTest(app::LayoutInterface(SceneRef()), {0, 0}).button);
    panel.SetActive(false);
    EXPECT_TRUE(app::HitTest(app::LayoutInterface(SceneRef()), {0, 0}).button);
}

TEST_F(UiLayoutTest, ATurnedRectangleIsHitWhereItIsDrawn) {
    SceneObject& canvas = CanvasRoot("Canvas", 0);
    SceneObject& bar = Picture(canvas, "Bar", {0, 0}, {400, 40});
    // Turned by 90 degrees, the 400 by 40 bar covers x from -20 to 20 and y from -200 to 200. A
    // test against the unturned rectangle would give the opposite answer for both points.
    bar.SetLocalEulerAngles({0, 0, 90});
    const auto layout = app::LayoutInterface(SceneRef());
    const auto* p = Find(layout, "Bar");
    EXPECT_TRUE(app::ContainsPoint(*p, {0, 190}));
    EXPECT_FALSE(app::ContainsPoint(*p, {190, 0}));
}

TEST_F(UiLayoutTest, OnATallerScreenElementsKeepToTheEdgeTheyWereWrittenNear) {
    SceneObject& canvas = CanvasRoot("Canvas", 0);
    Picture(canvas, "Backdrop", {0, 0}, {1080, 1920});
    Picture(canvas, "TopBar", {0, 880}, {1000, 140});
    SceneObject& middle = Picture(canvas, "Middle", {100, 300}, {200, 200});
    // Its centre stays at the parent's (100, 300) plus (0, 300), so (100, 600).
    Box(middle, "Inside", {0, 300}, {50, 50});  // moves with its parent, whatever its height
    Picture(canvas, "Bottom", {0, -820}, {500, 150}).AddComponent<engine::Button>();
    SceneObject& folder = canvas.CreateChild("Folder");  // a bare group: its children keep to edges themselves
    Box(folder, "TopMark", {-465, 880}, {10, 10});
    Box(folder, "MiddleMark", {0, -200}, {10, 10});

    // 9:21, with 100 pixels of notch at the top and 50 of home bar at the bottom.
    const auto view = app::GameViewport::Fit({1080, 2520}, {100.f, 0.f, 50.f, 0.f});
    // The safe area is 1080 by 2520 - 100 - 50 = 2370 pixels. The width limits the scale to 1
    // pixel per unit, so the safe half height is 1185 units, against 960 on the authored canvas.
    const app::CanvasMapping screen = view.Mapping();
    const auto layout = app::LayoutInterface(SceneRef(), screen);
    const float top = screen.SafeHalfExtent().y;
    ASSERT_GT(top, 1100.f);
    // Written at 880, 80 below the authored top of 960, the bar moves to 1185 - 80 = 1105. The
    // bottom button likewise goes from -820, 140 above its edge, to -1045.
    EXPECT_NEAR(Find(layout, "TopBar")->center.y, top - 80.f, 1e-2f);  // 80 units below the top, as written
    EXPECT_NEAR(Find(layout, "TopMark")->center.y, top - 80.f, 1e-2f);
    EXPECT_NEAR(Find(layout, "Bottom")->center.y, -top + 140.f, 1e-2f);
    EXPECT_EQ(Find(layout, "Middle")->center, glm::vec2(100, 300));
    EXPECT_EQ(Find(layout, "Inside")->center, glm::vec2(100, 600));
    EXPECT_EQ(Find(layout, "MiddleMark")->center, glm::vec2(0, -200));
    // The backdrop covers the notch and the home bar too.
    const auto* backdrop = Find(layout, "Backdrop");
    // The backdrop has to stretch from 1920 to the full 2520 units of the viewport, a scale of
    // 1.3125.
    EXPECT_NEAR(1920.f * backdrop->scale.y, screen.ViewportHigh().y - screen.ViewportLow().y, 1e-2f);
    // The insets differ, so the viewport's middle is 25 units above the safe area's middle. The
    // backdrop must be centred there for its top edge to reach pixel row 0.
    EXPECT_NEAR(screen.ToPixels(backdrop->center + glm::vec2(0.f, 960.f * backdrop->scale.y)).y, 0.f, 0.5f);
    // A tap lands where the element is drawn.
    EXPECT_TRUE(app::HitTest(layout, screen.ToCanvas(screen.ToPixels(Find(layout, "Bottom")->center))).button);
    // The button now spans y from -1120 to -970, so the tap at -820 meets only the backdrop.
    EXPECT_FALSE(app::HitTest(layout, {0, -820}).button) << "where it was written, above its new place";
    // The authored screen is laid out as written.
    EXPECT_EQ(Find(app::LayoutInterface(SceneRef()), "TopBar")->center, glm::vec2(0, 880));
}

TEST(CanvasMapping, TheAuthoredCanvasFitsTheSafeAreaAndMapsBothWays) {
    struct Case {
        glm::vec2 viewport, safeOrigin, safeSize;
        float pixelsPerUnit;
        glm::vec2 safeHalf;
    };
    // The scale is the smaller of safe width / 1080 and safe height / 1920, so the whole authored
    // canvas fits. For 390 by 844 that is 0.361 rather than 0.440, and the spare height makes the
    // safe half height about 1168.6 units.
    const Case cases[] = {
        {{540, 960}, {0, 0}, {540, 960}, 0.5f, {540, 960}},  // 9:16: the canvas exactly
        {{390, 844},
         {0, 0},
         {390, 844},
         390.f / 1080.f,
         {540, 844.f / 390.f * 540.f}},  // taller: more canvas above and below
        {{1080, 1920},
         {0, 100},
         {1080, 1720},
         1720.f / 1920.f,
         {1080.f / 1720.f * 960.f, 960}},  // a notch on 9:16: bars of canvas at the sides
    };
    for (const Case& c : cases) {
        const app::CanvasMapping m(c.viewport, c.safeOrigin, c.safeSize);
        EXPECT_FLOAT_EQ(m.PixelsPerUnit(), c.pixelsPerUnit);
        EXPECT_NEAR(m.SafeHalfExtent().x, c.safeHalf.x, 1e-2f);
        EXPECT_NEAR(m.SafeHalfExtent().y, c.safeHalf.y, 1e-2f);
        // Canvas y grows upwards from the middle of the safe area while pixel y grows downwards,
        // so the highest canvas point must land on the safe area's first row.
        const glm::vec2 top = m.ToPixels({0.f, m.SafeHalfExtent().y});
        EXPECT_NEAR(top.y, c.safeOrigin.y, 1e-2f) << "the safe area's top edge";
        // An off-centre point is used because at (0, 0) a wrong scale would go unnoticed.
        const glm::vec2 p{123.f, -456.f};
        EXPECT_NEAR(m.ToCanvas(m.ToPixels(p)).x, p.x, 1e-3f);
        EXPECT_NEAR(m.ToCanvas(m.ToPixels(p)).y, p.y, 1e-3f);
    }
}

TEST(GameViewport, APhoneIsFilledAndAWiderWindowKeepsAPortraitColumn) {
    struct Case {
        glm::ivec2 window;
        app::SafeArea insets;
        glm::ivec2 origin, size;
        // Measured from the viewport's corner, not the window's: with bars at the sides,
        // safeOrigin.x is still 0.
        glm::vec2 safeOrigin, safeSize;
    };
    // Insets are given as top, right, bottom, left. In landscape the column is 1080 x 9 / 16 =
    // 607.5, rounded to 608, and starts at (1920 - 608) / 2 = 656. A right inset of 700 passes the
    // 656 pixel bar by 44 and leaves 564 safe pixels, while a left inset of 40 stays inside its
    // bar. An empty window still gives a size of 1 by 1, so scales stay above zero.
    const Case cases[] = {
        {{540, 960}, {}, {0, 0}, {540, 960}, {0, 0}, {540, 960}},                        // exactly 9:16
        {{1080, 2340}, {}, {0, 0}, {1080, 2340}, {0, 0}, {1080, 2340}},                  // 9:19.5: no bars
        {{1440, 3360}, {}, {0, 0}, {1440, 3360}, {0, 0}, {1440, 3360}},                  // 9:21
        {{1170, 2532}, {141, 0, 102, 0}, {0, 0}, {1170, 2532}, {0, 141}, {1170, 2289}},  // a notched phone
        {{1920, 1080}, {}, {656, 0}, {608, 1080}, {0, 0}, {608, 1080}},  // landscape: bars left and right
        {{1920, 1080}, {30, 700, 0, 40}, {656, 0}, {608, 1080}, {0, 30}, {564, 1050}},  // insets reach in past the bar
        {{0, 0}, {}, {0, 0}, {1, 1}, {0, 0}, {1, 1}},                                   // a window minimised to nothing
    };
    for (const Case& c : cases) {
        const auto view = app::GameViewport::Fit(c.window, c.insets);
        EXPECT_EQ(view.origin, c.origin) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(view.size, c.size) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(view.safeOrigin, c.safeOrigin) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(view.safeSize, c.safeSize) << c.window.x << "x" << c.window.y;
    }
    const auto view = app::GameViewport::Fit({1920, 1080});
    // Contains takes window pixels: x = 660 is inside the column, which starts at 656, and x = 600
    // is in the left bar.
    EXPECT_TRUE(view.Contains({660, 10}));
    EXPECT_FALSE(view.Contains({600, 10}));
    EXPECT_EQ(view.ToViewport({656, 5}), glm::vec2(0, 5));
}

}  // namespace
