// Still interface shapes are drawn from a picture of their triangles: it must look as the
// triangles did, and a shape that changes must show its change at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SoftwareCanvas.h"
#include "app/DrawList.h"
#include "app/ShapePictures.h"
#include "app/TriangleBatch.h"

namespace {
using app::DrawList;
using app::ShapePictures;
using app::TriangleBatch;
using app_testing::Canvas;
using app_testing::Compare;
using app_testing::Difference;

// Pictures of shapes are spares: they go where the frame's own pictures left room.
void OnePicturePlaced(Canvas& canvas) {
    const std::uint32_t white = 0xFFFFFFFFu;
    app::TextureRegion region;
    std::uint64_t placed = 0;
    // Placed without the spare flag, so it counts as one of the frame's own pictures. A failed
    // ASSERT here leaves only this helper, not the calling test.
    ASSERT_TRUE(canvas.Atlas().Place(&white, 1, 1, region, placed));
}

// Shapes as the interface draws them, at part-pixel places: see-through pieces over others.
struct Case {
    std::string name;
    // Adds the shape's triangles to the batch it is given; the test passes an empty one.
    std::function<void(TriangleBatch&)> make;
};
const std::vector<Case> CASES = {
    {"a rune's guide: a halo under its line, a start mark",
     [](TriangleBatch& b) {
         const std::vector<glm::vec2> square{{40.3f, 30.6f}, {190.7f, 30.6f}, {190.7f, 110.2f}, {40.3f, 110.2f}};
         // The wide faint halo goes in first and the narrower line over it, so the result depends
         // on the order in which pieces blend.
         b.AddPolyline(square, 23.1f, {1.f, 0.86f, 0.42f, 0.22f});
         b.AddPolyline(square, 11.f, {1.f, 0.95f, 0.7f, 1.f});
         b.AddDisc(square.front(), 12.4f, {0.35f, 0.9f, 0.45f, 1.f});
         b.AddRing(square.front(), 12.4f, 15.5f, {1.f, 1.f, 1.f, 0.9f});
     }},
    {"a curved see-through line, its bends overlapping",
     [](TriangleBatch& b) {
         std::vector<glm::vec2> curve;
         // The 41 points lie 5 apart in x, closer than the 9.3 line width, so neighbouring pieces
         // crowd each other at the bends.
         for (int i = 0; i <= 40; ++i) {
             const float t = static_cast<float>(i) / 40.f;
             curve.push_back({60.5f + 200.f * t, 70.25f + 45.f * std::sin(t * 9.f)});
         }
         b.AddPolyline(curve, 9.3f, {0.95f, 0.5f, 0.55f, 0.8f});
     }},
    {"a faint thin zigzag", [](TriangleBatch& b) {
         b.AddPolyline({{10.2f, 10.9f}, {300.4f, 60.1f}, {20.8f, 120.6f}, {280.f, 131.3f}}, 2.6f,
                       {1.f, 1.f, 1.f, 0.3f});
     }}};

TEST(ShapePicturesTest, APictureLooksAsTheTrianglesItStandsFor) {
    for (const Case& c : CASES) {
        Canvas canvas;
        OnePicturePlaced(canvas);
        ShapePictures shapes(canvas.Atlas(), true);
        TriangleBatch batch;
        c.make(batch);
        DrawList triangles;
        // The reference: the same batch submitted directly, with no texture, bypassing
        // ShapePictures.
        triangles.Add(batch, {nullptr, SDL_BLENDMODE_BLEND}, false);
        const auto drawn = canvas.Draw(triangles);
        std::vector<Uint32> pictured;
        // Runs one frame more than the hold. For a hold of N, frames 0 to N-1 draw triangles and
        // frame N draws the picture, hence the count of exactly 1 below. Each pass overwrites
        // pictured, so only that last frame is compared.
        for (int frame = 0; frame <= ShapePictures::HOLD_FRAMES; ++frame) {
            DrawList list;
            shapes.Draw(list, batch);
            pictured = canvas.Draw(list);
            shapes.EndFrame();
        }
        ASSERT_EQ(shapes.PicturesDrawn(), 1) << c.name << ": the last frame drew the picture";
        const Difference d = Compare(drawn, pictured);
        EXPECT_LT(d.mean, 0.15) << c.name;
        // The canvas has 320 x 140 = 44800 pixels, so at most 44 may be off by more than 64 in a
        // channel.
        EXPECT_LT(d.overQuarter, 0.001) << c.name << ": the same pixels are lit";
    }
}

TEST(ShapePicturesTest, AShapeThatMovesIsDrawnWhereItIsNowAndHeldAgain) {
    Canvas canvas;
    OnePicturePlaced(canvas);
    ShapePictures shapes(canvas.Atlas(), true);
    // Every frame gets a newly built batch, so a still line is the same only in its contents, not
    // as an object.
    const auto line = [](float x) {
        TriangleBatch b;
        b.AddPolyline({{x, 20.f}, {x, 120.f}}, 10.f, {1.f, 0.2f, 0.2f, 1.f});
        return b;
    };
    const auto redAt = [](const std::vector<Uint32>& px, int x) {
        // Row 70 is halfway along the line, which runs from 20 to 120. Red sits in bits 16 to 23;
        // the background's is 40 and the line's 255, so 200 tells them apart.
        return ((px[70 * app_testing::W + x] >> 16) & 255u) > 200;
    };
    std::vector<Uint32> px;
    const auto frame = [&](float x) {
        DrawList list;
        shapes.Draw(list, line(x));
        px = canvas.Draw(list);
        shapes.EndFrame();
    };
    // The first third of these frames may go by as triangles while the shape is being held; the
    // other two thirds must come from the picture.
    for (int i = 0; i < 3 * ShapePictures::HOLD_FRAMES; ++i) frame(50.f);
    const long held = shapes.PicturesDrawn();
    EXPECT_GE(held, 2 * ShapePictures::HOLD_FRAMES) << "a still line comes from its picture";
    ASSERT_TRUE(redAt(px, 50));
    // Exactly one frame at the new place, so a stale picture would show at 50 straight away.
    frame(200.f);
    EXPECT_TRUE(redAt(px, 200)) << "the moved line shows in the next frame";
    EXPECT_FALSE(redAt(px, 50)) << "and not where it was";
    // An unchanged count shows that this frame used triangles, which the pixels alone could not
    // tell.
    EXPECT_EQ(shapes.PicturesDrawn(), held) << "drawn as triangles while it has not held";
    // Twice the hold leaves ample frames after the new hold is complete for the count to rise.
    for (int i = 0; i < 2 * ShapePictures::HOLD_FRAMES; ++i) frame(200.f);
    EXPECT_GT(shapes.PicturesDrawn(), held) << "held again, it comes from a picture again";
    EXPECT_TRUE(redAt(px, 200));
    EXPECT_FALSE(redAt(px, 50));
}
}  // namespace
