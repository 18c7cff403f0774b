#include <gtest/gtest.h>

#include <cmath>

#include "AppHarness.h"
#include "app/CameraProjection.h"
#include "app/PixelCentres.h"
#include "app/TriangleBatch.h"
#include "app/WorldGeometry.h"
#include "game/GameTest.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/presentation/MeshShape.h"
#include "platform/presentation/VirtualCamera.h"

namespace {
using engine::MeshKind;
constexpr float PI = 3.14159265f;

engine::CameraSystem::Pose LookingAlongZ(glm::vec3 at = {0, 0, 0}) {
    engine::CameraSystem::Pose pose;
    pose.position = at;
    pose.rotation = glm::quat(1, 0, 0, 0);
    pose.fieldOfView = 60.f;
    return pose;
}

TEST(CameraProjection, PointsLandWhereTheCameraSeesThem) {
    const app::CameraProjection cam(LookingAlongZ(), {540, 960});
    const auto centre = cam.Project({0, 0, 5});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 270.f, 1e-3f);
    EXPECT_NEAR(centre->y, 480.f, 1e-3f);
    EXPECT_NEAR(centre->z, 5.f, 1e-4f);
    EXPECT_GT(cam.Project({1, 0, 5})->x, 270.f);   // right is right
    EXPECT_LT(cam.Project({0, 1, 5})->y, 480.f);   // up is up the screen
    EXPECT_FALSE(cam.Project({0, 0, -1}));         // behind
    // The top of the view at depth 1 is half the field of view up.
    EXPECT_NEAR(cam.Project({0, std::tan(30.f * PI / 180.f), 1})->y, 0.f, 1e-2f);
    EXPECT_NEAR(cam.PixelsPerUnitAt(2.f) * 2.f, cam.PixelsPerUnitAt(1.f), 1e-3f);
}

TEST(CameraProjection, ATallerScreenKeepsTheArenasWidthAndShowsMoreAboveAndBelow) {
    // The same width at 9:16, 9:19.5 and 9:21: a point lands as far from the centre in pixels,
    // so the arena's sides stay where they were and the extra height is sky and ground.
    const app::CameraProjection base(LookingAlongZ(), {1080, 1920});
    const glm::vec3 corner{2.f, 1.5f, 5.f};
    const glm::vec2 fromCentre = glm::vec2(*base.Project(corner)) - glm::vec2(540, 960);
    for (const float height : {2340.f, 2520.f}) {
        const app::CameraProjection tall(LookingAlongZ(), {1080, height});
        EXPECT_NEAR(tall.Project(corner)->x - 540.f, fromCentre.x, 1e-2f) << height;
        EXPECT_NEAR(tall.Project(corner)->y - 0.5f * height, fromCentre.y, 1e-2f) << height;
        EXPECT_GT(tall.HalfTangents().y, base.HalfTangents().y) << height;
        EXPECT_FLOAT_EQ(tall.HalfTangents().x, base.HalfTangents().x) << height;
    }
    // A wider view keeps the height's framing instead.
    const app::CameraProjection wide(LookingAlongZ(), {1440, 1920});
    EXPECT_FLOAT_EQ(wide.HalfTangents().y, base.HalfTangents().y);
}

// The pixels the triangles cover, counting overlaps again.
float ScreenArea(const app::WorldGeometry& g) {
    float area = 0.f;
    for (const auto& t : g.Triangles())
        area += 0.5f * std::abs((t.p[1].x - t.p[0].x) * (t.p[2].y - t.p[0].y) - (t.p[1].y - t.p[0].y) * (t.p[2].x - t.p[0].x));
    return area;
}

class WorldGeometryTest : public testing_support::GameFrameTest {
protected:
    engine::MeshShape& Solid(const std::string& name, MeshKind kind, glm::vec3 at, glm::vec3 size,
                             glm::vec4 color = glm::vec4(1.f)) {
        engine::SceneObject& o = Make(name);
        o.SetPosition(at);
        return o.AddComponent<engine::MeshShape>(kind, size, color);
    }
    app::WorldGeometry Build(glm::vec3 eye = {0, 0, 0}) {
        app::WorldGeometry g;
        g.Build(SceneRef(), app::CameraProjection(LookingAlongZ(eye), {540, 960}));
        return g;
    }
};

TEST_F(WorldGeometryTest, ABoxShowsOnlyTheFacesTurnedToTheCamera) {
    Solid("Box", MeshKind::Box, {0, 0, 5}, glm::vec3(1.f));
    EXPECT_EQ(Build().Triangles().size(), 2u);  // straight on: the front face only
    Solid("Box", MeshKind::Box, {0, 0, 5}, glm::vec3(1.f)).Object().SetEulerAngles({30, 30, 0});
    EXPECT_EQ(Build().Triangles().size(), 2u + 6u);  // turned: three faces of it
}

TEST_F(WorldGeometryTest, AMirroredSolidStillShowsItsOutside) {
    Solid("Cone", MeshKind::Cone, {0, 0, 5}, {1, 1, 1});
    const std::size_t plain = Build().Triangles().size();
    engine::Destroy(&SceneRef().Find("Cone")->GetComponent<engine::MeshShape>()->Object());
    Frames(1);
    Solid("Beard", MeshKind::Cone, {0, 0, 5}, {1, -1, 1});  // a cone hanging downwards
    EXPECT_EQ(Build().Triangles().size(), plain);
}

TEST_F(WorldGeometryTest, NothingBehindTheCameraAndTheGroundIsClippedNotDropped) {
    Solid("Behind", MeshKind::Sphere, {0, 0, -5}, glm::vec3(1.f));
    EXPECT_TRUE(Build().Triangles().empty());
    // A ground reaching far behind and beside the camera: its near part is kept, and no
    // corner goes far outside the screen.
    Solid("Ground", MeshKind::Disc, {0, -1, 0}, {200, 1, 200});
    const auto g = Build();
    ASSERT_FALSE(g.Triangles().empty());
    bool coversBottomMiddle = false;
    for (const auto& t : g.Triangles()) {
        for (const glm::vec2& p : t.p) {
            EXPECT_LT(std::abs(p.x - 270.f), 540.f * 1.7f);
            EXPECT_LT(std::abs(p.y - 480.f), 960.f * 1.7f);
        }
        // Is the screen's bottom middle inside this triangle?
        const glm::vec2 q{270.f, 950.f};
        auto side = [&](glm::vec2 a, glm::vec2 b) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
        const float s0 = side(t.p[0], t.p[1]), s1 = side(t.p[1], t.p[2]), s2 = side(t.p[2], t.p[0]);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) coversBottomMiddle = true;
    }
    EXPECT_TRUE(coversBottomMiddle) << "the ground right below the view is drawn";
}

TEST_F(WorldGeometryTest, TheBackdropComesFirstThenSolidsFarthestFirst) {
    Solid("Near", MeshKind::Sphere, {0, 0, 3}, glm::vec3(0.5f), {1, 0, 0, 1});
    Solid("Far", MeshKind::Sphere, {0.75f, 0, 9}, glm::vec3(0.5f), {0, 1, 0, 1});  // half behind the near one
    Solid("Ground", MeshKind::Disc, {0, -1, 6}, {20, 1, 20}, {0, 0, 1, 1});
    Solid("Wall", MeshKind::Plane, {0, 2, 30}, {60, 20, 1}, {1, 1, 0, 1});
    Solid("Sky", MeshKind::Plane, {0, 5, 40}, {80, 30, 1}, {0.5f, 0.7f, 1, 1}).emissive = true;
    const auto g = Build();
    ASSERT_TRUE(g.SkyColor()) << "the sky's colour is handed to the front end";
    EXPECT_EQ(*g.SkyColor(), glm::vec4(0.5f, 0.7f, 1, 1));
    const auto& t = g.Triangles();
    auto isWall = [](const app::ScreenTriangle& x) { return x.color.r > 0.f && x.color.g > 0.f && x.color.b == 0.f; };
    auto isGround = [](const app::ScreenTriangle& x) { return x.color.r == 0.f && x.color.g == 0.f && x.color.b > 0.f; };
    for (const auto& x : t) EXPECT_NE(x.color, glm::vec4(0.5f, 0.7f, 1, 1)) << "the sky's own picture is left out";
    // The backdrop: the upright wall first, then the lying ground.
    ASSERT_GT(g.BackdropCount(), 0u);
    EXPECT_TRUE(isWall(t.front()));
    bool groundSeen = false;
    for (std::size_t i = 0; i < g.BackdropCount(); ++i) {
        EXPECT_TRUE(isWall(t[i]) || isGround(t[i])) << i;
        if (groundSeen) {
            EXPECT_TRUE(isGround(t[i])) << "nothing of the wall after the ground";
        }
        groundSeen = groundSeen || isGround(t[i]);
    }
    EXPECT_TRUE(groundSeen);
    // Then the solids, the far one before the near one.
    std::size_t lastFar = 0, firstNear = t.size();
    for (std::size_t i = g.BackdropCount(); i < t.size(); ++i) {
        if (t[i].color.g > 0.f && t[i].color.r == 0.f) lastFar = i;
        if (t[i].color.r > 0.f && t[i].color.g == 0.f) firstNear = std::min(firstNear, i);
    }
    EXPECT_GT(lastFar, 0u);
    EXPECT_LT(lastFar, firstNear);
}

TEST_F(WorldGeometryTest, ASmallerSolidOnScreenTakesFewerTrianglesAndKeepsItsRimWithinHalfAPixel) {
    // Seen from 60 degrees on 960 pixels, a unit of size at depth d spans 831 / d pixels.
    auto shape = [&](float depth, glm::vec3 size, MeshKind kind = MeshKind::Sphere) {
        Solid("Ball", kind, {0, 0, depth}, size);
        const auto g = Build();
        engine::Destroy(SceneRef().Find("Ball"));
        Frames(1);
        return std::make_pair(g.Triangles().size(), ScreenArea(g));
    };
    // A unit ball from 42 pixels in radius down to 4: its corners lie on the true outline, so
    // it covers a little less than the true disc, by at most a band of half a pixel round it
    // where it is small enough for that (a ball over about 20 pixels keeps every segment).
    std::size_t last = 0;
    for (const float depth : {10.f, 30.f, 50.f, 70.f, 100.f}) {
        const auto [count, area] = shape(depth, glm::vec3(1.f));
        const float r = 0.5f * 831.f / depth;
        EXPECT_LE(area, PI * r * r * 1.01f) << depth;
        if (r < 19.f) {
            EXPECT_GE(area, PI * r * r - 2.f * PI * r * 0.5f) << depth;
        }
        if (last) {
            EXPECT_LE(count, last) << depth;
        }
        last = count;
    }
    EXPECT_LE(shape(100.f, glm::vec3(1.f)).first * 3, shape(10.f, glm::vec3(1.f)).first) << "far fewer triangles";
    // A long sleeve is as round as it is wide: 8 pixels wide it is made coarse, however long.
    const auto [wideCount, wideArea] = shape(10.f, {0.3f, 2.f, 0.3f}, MeshKind::Capsule);
    const auto [thinCount, thinArea] = shape(10.f, {0.1f, 2.f, 0.1f}, MeshKind::Capsule);
    EXPECT_LE(thinCount * 2, wideCount) << "a thin sleeve: far fewer triangles";
    EXPECT_NEAR(thinArea, wideArea / 3.f, wideArea / 3.f * 0.15f) << "over about the same pixels";
}

TEST_F(WorldGeometryTest, ACylinderOrConeSeenAlongItsAxisShowsItsWholeCap) {
    // Axis turned to the camera, 10 units ahead: the near cap (or a cone's base) covers the disc
    // of its rim, less at most half a pixel round it, whichever end is near.
    for (const MeshKind kind : {MeshKind::Cylinder, MeshKind::Cone})
        for (const float turn : {90.f, -90.f}) {
            if (kind == MeshKind::Cone && turn < 0.f) continue;  // its tip near: no cap to see
            Solid("Solid", kind, {0, 0, 10}, glm::vec3(0.3f, 1.f, 0.3f)).Object().SetEulerAngles({turn, 0, 0});
            const auto g = Build();
            engine::Destroy(SceneRef().Find("Solid"));
            Frames(1);
            const float area = ScreenArea(g);
            const float r = 0.15f * 831.f / 9.5f;  // the near rim's radius
            EXPECT_LE(area, PI * r * r * 1.01f) << static_cast<int>(kind) << " " << turn;
            EXPECT_GE(area, PI * r * r - 2.f * PI * r * 0.5f) << static_cast<int>(kind) << " " << turn;
        }
}

TEST_F(WorldGeometryTest, SolidsThatCannotShowMakeNoTrianglesAndTheRestAreKept) {
    // A white ball 5 units ahead (1 unit round: its outline reaches 1.43 to the side at depth 7,
    // the screen's edge 2.27) and a small red box placed about it.
    struct Case {
        const char* where;
        glm::vec3 at;
        float ballAlpha;
        bool kept;
    } cases[] = {
        {"wholly behind the ball", {0, 0, 7}, 1.f, false},
        {"behind it, poking out at the side", {1.5f, 0, 7}, 1.f, true},
        {"in front of it", {0, 0, 3}, 1.f, true},
        {"behind a see-through ball", {0, 0, 7}, 0.5f, true},
        {"just off the screen's right edge", {2.6f, 0, 7}, 1.f, false},
        {"across the screen's edge", {2.27f, 0, 7}, 1.f, true},
        {"off the bottom edge", {0, -4.5f, 7}, 1.f, false},
    };
    for (const Case& c : cases) {
        Solid("Ball", MeshKind::Sphere, {0, 0, 5}, glm::vec3(2.f), {1, 1, 1, c.ballAlpha});
        Solid("Box", MeshKind::Box, c.at, glm::vec3(0.3f), {1, 0, 0, 1}).Object().SetEulerAngles({20, 30, 0});
        const auto g = Build();
        engine::Destroy(SceneRef().Find("Ball"));
        engine::Destroy(SceneRef().Find("Box"));
        Frames(1);
        std::size_t box = 0, ball = 0;
        for (const auto& t : g.Triangles()) (t.color.g == 0.f ? box : ball) += 1;
        EXPECT_EQ(box > 0, c.kept) << c.where;
        EXPECT_GT(ball, 0u) << c.where;
    }
}

// A ball ahead of the camera with small boxes about it: one wholly behind it, one just off the
// screen, one poking out from behind it.
void BuildBallAndBoxes(engine::Scene& scene) {
    scene.CreateObject("Camera").AddComponent<engine::VirtualCamera>(1).fieldOfView = 60.f;
    auto solid = [&](const std::string& name, MeshKind kind, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
        engine::SceneObject& o = scene.CreateObject(name);
        o.SetPosition(at);
        if (kind == MeshKind::Box) o.SetEulerAngles({20, 30, 0});
        o.AddComponent<engine::MeshShape>(kind, size, color);
    };
    solid("Ground", MeshKind::Disc, {0, -1.5f, 10}, {60, 1, 60}, {0.2f, 0.35f, 0.2f, 1});
    solid("Ball", MeshKind::Sphere, {0, 0, 5}, glm::vec3(2.f), {1, 1, 1, 1});
    solid("Hidden", MeshKind::Box, {0, 0, 7}, glm::vec3(0.3f), {1, 0, 0, 1});
    solid("OffScreen", MeshKind::Box, {2.6f, 0, 7}, glm::vec3(0.3f), {1, 0, 0, 1});
    solid("Poking", MeshKind::Box, {1.6f, 0, 7}, glm::vec3(0.4f), {0, 0, 1, 1});
}

TEST(WorldGeometry, SolidsLeftOutLeaveThePictureAsItWas) {
    app_testing::AppHarness::Options options;
    options.registerScenes = [] { engine::SceneManager::Register(0, "BallAndBoxes", BuildBallAndBoxes); };
    app_testing::AppHarness h(options);
    h.Frames(3);
    const app::Picture with = h.App().Capture();
    for (const char* name : {"Hidden", "OffScreen"}) engine::SceneManager::Active()->Find(name)->SetActive(false);
    h.Frames(3);
    const app::Picture without = h.App().Capture();
    ASSERT_EQ(with.rgba.size(), without.rgba.size());
    EXPECT_TRUE(with.rgba == without.rgba) << "the solids that cannot show change no pixel";
    // The box poking out from behind the ball shows right of the ball's outline.
    const glm::vec4 poking = app_testing::ScreenReader(without).At({400, 0});
    EXPECT_GT(poking.b, 0.4f);
    EXPECT_LT(poking.r, 0.1f);
}

TEST(PixelCentres, OnlyATriangleThatCannotHoldAPixelsCentreIsLeftOut) {
    // Centres lie at whole coordinates plus a half.
    struct Case {
        const char* what;
        glm::vec2 corners[3];
        bool holds;
    } cases[] = {
        {"a sliver between the centres that its box holds", {{0.f, 0.f}, {3.f, 2.f}, {3.f, 2.2f}}, false},
        {"a speck round a centre", {{1.4f, 1.4f}, {1.7f, 1.45f}, {1.5f, 1.7f}}, true},
        {"a centre on an edge", {{0.f, 0.5f}, {2.7f, 0.5f}, {1.5f, 0.2f}}, true},
        // The centre (1.5, 1.5) in the box, beyond the long edge: by 0.057 and by 0.141 pixels.
        {"a centre just outside, within the room", {{0.96f, 0.96f}, {1.96f, 0.96f}, {0.96f, 1.96f}}, true},
        {"a centre outside, past the room", {{0.9f, 0.9f}, {1.9f, 0.9f}, {0.9f, 1.9f}}, false},
        {"a big triangle", {{0.f, 0.f}, {40.f, 0.f}, {0.f, 30.f}}, true},
        {"a line of no width through centres", {{0.5f, 0.5f}, {2.5f, 0.5f}, {1.5f, 0.5f}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::HoldsAPixelCentre(c.corners), c.holds) << c.what;
        const glm::vec2 turned[3] = {c.corners[0], c.corners[2], c.corners[1]};
        EXPECT_EQ(app::HoldsAPixelCentre(turned), c.holds) << c.what << ", wound the other way";
    }
}

// Total triangle area: with no overlaps it equals the shape's area.
float Area(const app::TriangleBatch& b) {
    float sum = 0.f;
    const auto& v = b.Vertices();
    const auto& i = b.Indices();
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        const glm::vec2 p = v[i[k]].position, q = v[i[k + 1]].position, r = v[i[k + 2]].position;
        sum += std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    }
    return sum;
}

TEST(TriangleBatch, ThickLinesCoverTheirAreaOnce) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> points;
        float expected;  // area of the line: length x width plus the round caps
    };
    const float w = 20.f, r = 10.f, caps = PI * r * r;
    const Case cases[] = {
        {"straight", {{0, 0}, {50, 0}, {100, 0}}, 100.f * w + caps},
        {"gentle bend", {{0, 0}, {100, 0}, {200, 30}}, (100.f + std::hypot(100.f, 30.f)) * w + caps},
        {"repeated point", {{0, 0}, {0, 0}, {100, 0}}, 100.f * w + caps},
        {"a single point", {{5, 5}}, caps},
    };
    for (const Case& c : cases) {
        app::TriangleBatch b;
        b.AddPolyline(c.points, w, glm::vec4(1.f));
        EXPECT_NEAR(Area(b), c.expected, c.expected * 0.03f) << c.name;
        for (int index : b.Indices()) EXPECT_LT(index, static_cast<int>(b.Vertices().size())) << c.name;
    }
    // A sharp turn covers a little more than once (inside the bend) but keeps its outside round.
    app::TriangleBatch sharp;
    sharp.AddPolyline({{0, 0}, {100, 0}, {0, 10}}, w, glm::vec4(1.f));
    const float open = (100.f + std::hypot(100.f, 10.f)) * w + caps;
    EXPECT_GT(Area(sharp), open);
    EXPECT_LT(Area(sharp), open * 1.3f);
}

TEST(TriangleBatch, ASmallDiscTakesFewTrianglesAndItsRimStaysWithinAFifthOfAPixel) {
    for (const float r : {0.5f, 1.f, 2.f, 3.5f, 6.f, 10.f, 30.f, 80.f}) {
        app::TriangleBatch disc;
        disc.AddDisc({0, 0}, r, glm::vec4(1.f));
        const int segments = static_cast<int>(disc.Vertices().size());  // its rim's corners
        EXPECT_LE(r * (1.f - std::cos(PI / static_cast<float>(segments))), 0.2001f) << r;
    }
    app::TriangleBatch spark;
    spark.AddDisc({0, 0}, 2.f, glm::vec4(1.f));
    EXPECT_LE(spark.Indices().size() / 3, 8u) << "a spark of a few pixels";
}

TEST(TriangleBatch, DiscsGlowsAndRingsHaveTheirArea) {
    app::TriangleBatch disc, ring, star;
    disc.AddDisc({0, 0}, 30.f, glm::vec4(1.f));
    EXPECT_NEAR(Area(disc), PI * 900.f, PI * 900.f * 0.02f);
    ring.AddRing({0, 0}, 20.f, 30.f, glm::vec4(1.f));
    EXPECT_NEAR(Area(ring), PI * 500.f, PI * 500.f * 0.03f);
    // A star of 5 points covers once the area of the 10 triangles from its middle to its sides.
    star.AddStar({0, 0}, 30.f, 0.f, 5, glm::vec4(1.f));
    const float starArea = 5.f * 30.f * (0.42f * 30.f) * std::sin(PI / 5.f);
    EXPECT_NEAR(Area(star), starArea, starArea * 1e-4f);
    app::TriangleBatch glow;
    glow.AddGlow({0, 0}, 30.f, {1, 1, 1, 1});
    EXPECT_NEAR(Area(glow), PI * 900.f, PI * 900.f * 0.02f);
    EXPECT_FLOAT_EQ(glow.Vertices().front().color.a, 1.f);
    EXPECT_FLOAT_EQ(glow.Vertices().back().color.a, 0.f);  // fades out at the rim
    app::TriangleBatch none;
    none.AddDisc({0, 0}, 0.f, glm::vec4(1.f));
    none.AddPolyline({}, 10.f, glm::vec4(1.f));
    none.AddPolyline({{0, 0}, {10, 0}}, 0.f, glm::vec4(1.f));
    EXPECT_TRUE(none.Empty());
}

}  // namespace
