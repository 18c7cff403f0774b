/*
 * Lays a scene's interface out once under the default mapping, the 9:16 reference, and then again
 * for each phone window, bare and notched. The first layout decides which elements count and where
 * each belongs; placements in the later layouts are matched to it by scene object. Positions are
 * compared as upright boxes in canvas units, with SLACK as the tolerance. A failed EXPECT lets the
 * check go on to other elements and shapes, while a failed ASSERT ends it for that screen.
 */
#include "PhoneShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/GameViewport.h"
#include "app/UiLayout.h"
#include "platform/presentation/Button.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/TextLabel.h"
#include "platform/presentation/UIRect.h"

namespace app_testing {
namespace {

constexpr app::SafeArea NOTCHED{132.f, 0.f, 102.f, 0.f};  // a 1080-wide phone's notch and home bar
constexpr float SLACK = 1.f;                              // canvas units
constexpr float EDGE_NEAR = 120.f;                        // written this close to an edge: against it

struct Box {
    // Both tests below rely on low being no greater than high on either axis.
    glm::vec2 low, high;
    // Both axes must share more than SLACK, so boxes that merely touch count as apart: x spans 0
    // to 100 and 99.5 to 200 share 0.5, which is no overlap.
    bool Overlaps(const Box& o) const {
        return std::min(high.x, o.high.x) - std::max(low.x, o.low.x) > SLACK &&
               std::min(high.y, o.high.y) - std::max(low.y, o.low.y) > SLACK;
    }
    // Here the tolerance is generous the other way: a box may stick out by up to SLACK on each
    // side and still be inside.
    bool Within(const Box& o) const {
        return low.x >= o.low.x - SLACK && low.y >= o.low.y - SLACK && high.x <= o.high.x + SLACK &&
               high.y <= o.high.y + SLACK;
    }
};

// The canvas box a placement draws into, turned rectangles by their bounds.
Box BoxOf(const app::UiPlacement& p) {
    // Needs an object with a UIRect; callers come here only for objects that Draws has accepted.
    // The absolute scale keeps a mirrored element's half size positive.
    const glm::vec2 half = 0.5f * p.object->GetComponent<engine::UIRect>()->size * glm::abs(p.scale);
    const float a = p.angleDegrees * 3.14159265f / 180.f;
    const float c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    // Each turned half side is projected onto both axes. A 200 by 100 rectangle turned 90 degrees
    // has halves 100 and 50, c near 0 and s near 1, so its extent is 50 by 100.
    const glm::vec2 extent{half.x * c + half.y * s, half.x * s + half.y * c};
    return {p.center - extent, p.center + extent};
}

// Pictures and texts that leave a mark on the screen.
bool Draws(const app::UiPlacement& p) {
    if (!p.object->GetComponent<engine::UIRect>() || std::abs(p.scale.x) < 0.01f || std::abs(p.scale.y) < 0.01f)
        return false;
    // An image that leaves no mark does not settle the matter: the same object may still carry a
    // visible label, tested next.
    if (const auto* image = p.object->GetComponent<engine::Image>();
        image && image->Enabled() && image->sprite && image->color.a > 0.02f)
        return true;
    const auto* label = p.object->GetComponent<engine::TextLabel>();
    return label && label->Enabled() && !label->text.empty() && label->color.a > 0.02f;
}

std::string Describe(const Box& b) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f,%.0f)-(%.0f,%.0f)", b.low.x, b.low.y, b.high.x, b.high.y);
    return text;
}

}  // namespace

const std::vector<PhoneShape>& PhoneShapes() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<PhoneShape> shapes = [] {
        std::vector<PhoneShape> out;
        for (const auto& [name, window] :
             {std::pair{"9:16", glm::ivec2(1080, 1920)}, std::pair{"9:19.5", glm::ivec2(1080, 2340)},
              std::pair{"9:21", glm::ivec2(1080, 2520)}}) {
            out.push_back({name, window, {0.f, 0.f, 0.f, 0.f}});
            out.push_back({std::string(name) + " notched", window, NOTCHED});
        }
        return out;
    }();
    return shapes;
}

void ExpectFitsEveryPhone(const engine::Scene& scene, const std::string& screen) {
    // The pointers in shown refer into this vector, so it must stay alive and unchanged until the
    // function ends.
    const auto authored = app::LayoutInterface(scene);
    // What the 9:16 screen shows. An element that reaches past its edges there (sliding in,
    // pulsing) is the screen's own doing; the rest must stay in the safe area everywhere.
    const Box screenBox{{-540.f, -960.f}, {540.f, 960.f}};
    std::vector<const app::UiPlacement*> shown;
    for (const auto& p : authored)
        if (Draws(p) && BoxOf(p).Overlaps(screenBox)) shown.push_back(&p);
    // With nothing shown, the loops below would pass without checking anything.
    ASSERT_FALSE(shown.empty()) << screen;

    for (const PhoneShape& shape : PhoneShapes()) {
        const app::CanvasMapping mapping = app::GameViewport::Fit(shape.window, shape.insets).Mapping();
        const auto layout = app::LayoutInterface(scene, mapping);
        std::map<const engine::SceneObject*, const app::UiPlacement*> at;
        for (const auto& p : layout) at[p.object] = &p;

        // The safe area is centred on the canvas origin; the viewport around it has separate low
        // and high corners because the insets can differ from side to side.
        const Box safeBox{-mapping.SafeHalfExtent(), mapping.SafeHalfExtent()};
        const Box viewBox{mapping.ViewportLow(), mapping.ViewportHigh()};
        const std::string where = screen + " at " + shape.name + ": ";

        for (std::size_t i = 0; i < shown.size(); ++i) {
            const engine::SceneObject* o = shown[i]->object;
            // Indexing the map with an absent object would insert a null pointer, so presence is
            // checked before at[o] is read.
            ASSERT_TRUE(at.count(o)) << where << o->Name();
            const Box written = BoxOf(*shown[i]), box = BoxOf(*at[o]);
            // An element covering the whole 9:16 screen is a backdrop: it must reach the window's
            // edges, beyond the safe area, so the checks after this branch are skipped for it.
            if (screenBox.Within(written)) {
                EXPECT_TRUE(viewBox.Within(box))
                    << where << o->Name() << " should cover the screen, covers " << Describe(box);
                continue;
            }
            EXPECT_TRUE(!written.Within(screenBox) || box.Within(safeBox))
                << where << o->Name() << " at " << Describe(box) << " leaves the safe area " << Describe(safeBox);
            // What was written against an edge keeps to it; what straddles the middle stays put.
            if (written.high.y >= screenBox.high.y - EDGE_NEAR) {
                // The gap to the edge is kept, not the position. An element ending at 900 is
                // within 120 of 960 and leaves a gap of 60; if the safe area ends at 1038, it must
                // end at 978. An element near both edges is held to this one only.
                EXPECT_NEAR(safeBox.high.y - box.high.y, screenBox.high.y - written.high.y, SLACK)
                    << where << o->Name();
            } else if (written.low.y <= screenBox.low.y + EDGE_NEAR) {
                EXPECT_NEAR(box.low.y - safeBox.low.y, written.low.y - screenBox.low.y, SLACK) << where << o->Name();
            } else if (written.low.y < 0.f && written.high.y > 0.f) {
                EXPECT_NEAR(box.low.y, written.low.y, SLACK) << where << o->Name();
            }
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                // Pairs that already overlap as written are let off; starting j after i visits
                // each pair once.
                if (BoxOf(*shown[i]).Overlaps(BoxOf(*shown[j]))) continue;
                EXPECT_FALSE(box.Overlaps(BoxOf(*at[shown[j]->object])))
                    << where << o->Name() << " comes over " << shown[j]->object->Name();
            }
            // A button reached at its centre on the 9:16 screen is reached at its drawn centre here too.
            const auto* button = o->GetComponent<engine::Button>();
            // A button whose centre is covered or unreachable on the 9:16 screen is not expected
            // to answer here either.
            if (button && app::HitTest(authored, shown[i]->center).button == button) {
                // Going to pixels and back sends the tap through both of the mapping's
                // conversions.
                const glm::vec2 touched = mapping.ToCanvas(mapping.ToPixels(at[o]->center));
                EXPECT_EQ(app::HitTest(layout, touched).button, button) << where << "a tap on " << o->Name();
            }
        }
    }
}

}  // namespace app_testing
