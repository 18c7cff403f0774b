#include <gtest/gtest.h>

#include "app/Letterbox.h"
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
    SceneObject& CanvasRoot(const std::string& name, int order, bool world = false) {
        SceneObject& o = Make(name);
        auto& c = o.AddComponent<engine::Canvas>(order);
        c.worldSpace = world;
        return o;
    }
    SceneObject& Box(SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        SceneObject& o = parent.CreateChild(name);
        o.SetLocalPosition({at, 0.f});
        o.AddComponent<engine::UIRect>(size);
        return o;
    }
    SceneObject& Picture(SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                         float alpha = 1.f) {
        SceneObject& o = Box(parent, name, at, size);
        o.AddComponent<engine::Image>(engine::Sprite{"ui/panel", size}, glm::vec4(1, 1, 1, alpha));
        return o;
    }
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
    Box(group, "Child", {10, 0}, {10, 10});
    const auto layout = app::LayoutInterface(SceneRef());
    const auto* child = Find(layout, "Child");
    ASSERT_TRUE(child);
    EXPECT_NEAR(child->center.x, 100.f, 1e-3f);
    EXPECT_NEAR(child->center.y, 70.f, 1e-3f);  // (10, 0) x 2, turned 90 degrees
    EXPECT_FLOAT_EQ(child->scale.x, 2.f);
    EXPECT_FLOAT_EQ(child->angleDegrees, 90.f);
    EXPECT_NEAR(Find(layout, "Canvas")->center.x, 0.f, 1e-6f);
}

TEST_F(UiLayoutTest, CanvasesDrawByOrderAndHiddenObjectsAreLeftOut) {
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
    EXPECT_EQ(names, (std::vector<std::string>{"Bottom", "Shown", "NestedCanvas", "Top", "TopChild"}));
    const auto world = app::LayoutWorldCanvases(SceneRef());
    ASSERT_EQ(world.size(), 1u);
    EXPECT_EQ(world[0].canvas->Name(), "InWorld");
}

TEST_F(UiLayoutTest, ATapReachesTheTopmostControl) {
    SceneObject& canvas = CanvasRoot("Canvas", 0);
    SceneObject& under = Picture(canvas, "Under", {0, 0}, {400, 200});
    auto& underButton = under.AddComponent<engine::Button>();
    SceneObject& over = Picture(canvas, "Over", {100, 0}, {200, 200});
    auto& overButton = over.AddComponent<engine::Button>();
    SceneObject& caption = Box(over, "Caption", {0, 0}, {200, 100});
    caption.AddComponent<engine::TextLabel>("Go");
    SceneObject& field = Picture(canvas, "Field", {0, 400}, {300, 80});
    auto& input = field.AddComponent<engine::TextInput>();
    const auto layout = app::LayoutInterface(SceneRef());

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
    SceneObject& shade = CanvasRoot("Shade", 1);
    SceneObject& panel = Picture(shade, "Panel", {0, 0}, {1080, 1920});
    EXPECT_FALSE(app::HitTest(app::LayoutInterface(SceneRef()), {0, 0}));
    panel.GetComponent<engine::Image>()->color.a = 0.f;
    EXPECT_TRUE(app::HitTest(app::LayoutInterface(SceneRef()), {0, 0}).button);
    panel.SetActive(false);
    EXPECT_TRUE(app::HitTest(app::LayoutInterface(SceneRef()), {0, 0}).button);
}

TEST_F(UiLayoutTest, ATurnedRectangleIsHitWhereItIsDrawn) {
    SceneObject& canvas = CanvasRoot("Canvas", 0);
    SceneObject& bar = Picture(canvas, "Bar", {0, 0}, {400, 40});
    bar.SetLocalEulerAngles({0, 0, 90});
    const auto layout = app::LayoutInterface(SceneRef());
    const auto* p = Find(layout, "Bar");
    EXPECT_TRUE(app::ContainsPoint(*p, {0, 190}));
    EXPECT_FALSE(app::ContainsPoint(*p, {190, 0}));
}

TEST(CanvasMapping, CanvasAndPixelsMapBothWays) {
    const app::CanvasMapping m{{540.f, 960.f}};
    EXPECT_FLOAT_EQ(m.PixelsPerUnit(), 0.5f);
    EXPECT_EQ(m.ToPixels({0, 0}), glm::vec2(270, 480));
    EXPECT_EQ(m.ToPixels({-540, 960}), glm::vec2(0, 0));
    const glm::vec2 p{123.f, -456.f};
    EXPECT_NEAR(m.ToCanvas(m.ToPixels(p)).x, p.x, 1e-3f);
    EXPECT_NEAR(m.ToCanvas(m.ToPixels(p)).y, p.y, 1e-3f);
}

TEST(Letterbox, TheGameKeepsItsPortraitShapeInAnyWindow) {
    struct Case {
        glm::ivec2 window, origin, size;
    };
    const Case cases[] = {
        {{540, 960}, {0, 0}, {540, 960}},      // exactly 9:16
        {{1920, 1080}, {656, 0}, {608, 1080}}, // landscape: bars left and right
        {{540, 1200}, {0, 120}, {540, 960}},   // taller: bars above and below
        {{1080, 1920}, {0, 0}, {1080, 1920}},  // a high-DPI drawable of the same window
        {{0, 0}, {0, 0}, {1, 1}},              // a window minimised to nothing
    };
    for (const Case& c : cases) {
        const auto box = app::Letterbox::Fit(c.window);
        EXPECT_EQ(box.origin, c.origin) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(box.size, c.size) << c.window.x << "x" << c.window.y;
    }
    const auto box = app::Letterbox::Fit({1920, 1080});
    EXPECT_TRUE(box.Contains({660, 10}));
    EXPECT_FALSE(box.Contains({600, 10}));
    EXPECT_EQ(box.ToViewport({656, 5}), glm::vec2(0, 5));
}

}  // namespace
