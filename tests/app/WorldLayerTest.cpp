// The world's still part is drawn once and copied while nothing that feeds it changes: every
// change still shows in the next frame, and a still world is not drawn again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AppHarness.h"
#include "platform/core/SceneManager.h"
#include "platform/presentation/MeshShape.h"
#include "platform/presentation/VirtualCamera.h"

namespace app_testing {
namespace {
using engine::MeshKind;
using engine::SceneObject;

const glm::vec3 GREEN{0, 1, 0}, BLUE{0, 0, 1}, RED{1, 0, 0}, YELLOW{1, 1, 0};

engine::MeshShape& Solid(engine::Scene& scene, const std::string& name, MeshKind kind, glm::vec3 at, glm::vec3 size,
                         glm::vec3 color) {
    SceneObject& o = scene.CreateObject(name);
    o.SetPosition(at);
    auto& shape = o.AddComponent<engine::MeshShape>(kind, size, glm::vec4(color, 1.f));
    shape.emissive = true;  // the same colour from every side
    return shape;
}

// A sky, a ground, a far box in the middle of the view, and a small box near the camera on
// the left that the tests turn every frame.
void BuildWorld(engine::Scene& scene) {
    scene.CreateObject("Camera").AddComponent<engine::VirtualCamera>(1).fieldOfView = 60.f;
    scene.Find("Camera")->SetPosition({0, 1, 0});
    Solid(scene, "Sky", MeshKind::Plane, {0, 5, 60}, {200, 80, 1}, {0.5f, 0.7f, 1.f});
    Solid(scene, "Ground", MeshKind::Disc, {0, -1, 10}, {60, 1, 60}, {0.2f, 0.35f, 0.2f});
    Solid(scene, "FarBox", MeshKind::Box, {0, 1, 10}, glm::vec3(2.f), GREEN);
    Solid(scene, "Spinner", MeshKind::Box, {-1, 1, 5}, glm::vec3(0.6f), YELLOW);
}

AppHarness::Options World() {
    AppHarness::Options o;
    o.registerScenes = [] { engine::SceneManager::Register(0, "WorldLayerTest", BuildWorld); };
    return o;
}

SceneObject& Object(const std::string& name) { return *engine::SceneManager::Active()->Find(name); }

bool Near(glm::vec4 c, glm::vec3 want) {
    const glm::vec3 d = glm::abs(glm::vec3(c) - want);
    return d.x <= 0.1f && d.y <= 0.1f && d.z <= 0.1f;
}

// Frames with the spinner turning a little before each: a piece that moves all the time.
// Its turn follows the frames played, so two runs of as many frames show the same picture.
void Turning(AppHarness& h, int frames) {
    for (int i = 0; i < frames; ++i) {
        const float angle = Object("Spinner").LocalEulerAngles().z + 7.f;
        Object("Spinner").SetEulerAngles({0, 0, angle});
        h.Frames(1);
    }
}

constexpr glm::vec2 MIDDLE{0, 0};
constexpr glm::vec2 OFF_MIDDLE{120, 0};  // inside the far box, off its centre
constexpr glm::vec2 SPINNER{-332, 0};    // canvas units: 1 world unit left of the axis at depth 5
constexpr float CANVAS_FOCAL = 332.f * 5.f;  // canvas units for 1 world unit at depth 1

// Frames in which a box walks straight away from the camera, a step each frame, while the
// spinner turns.
void Walking(AppHarness& h, SceneObject& walker, float step, int frames) {
    for (int i = 0; i < frames; ++i) {
        walker.SetPosition(walker.Position() + glm::vec3(0, 0, step));
        Turning(h, 1);
    }
}
}  // namespace

TEST(WorldLayer, AStillWorldIsNotDrawnAgainWhileWhatMovesIsDrawnOverIt) {
    AppHarness h(World());
    Turning(h, 5);
    const long redraws = h.App().WorldLayerRedraws();
    EXPECT_GT(redraws, 0) << "the still part was drawn into the layer";
    Turning(h, 40);
    EXPECT_EQ(h.App().WorldLayerRedraws(), redraws) << "nothing still changed: the layer is only copied";
    const ScreenReader s = h.Screen();
    EXPECT_TRUE(Near(s.At(MIDDLE), GREEN)) << "the far box, from the layer";
    EXPECT_TRUE(Near(s.At(SPINNER), YELLOW)) << "the turning box, drawn over the layer each frame";
}

TEST(WorldLayer, EveryChangeToWhatFeedsItShowsInTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(AppHarness&)> change;
        glm::vec3 color;  // the colour a point inside the far box must show after it
        bool shows;       // or must no longer show
    } cases[] = {
        {"a model's colour",
         [](AppHarness&) {
             Object("FarBox").GetComponent<engine::MeshShape>()->color = {0, 0, 1, 1};
         },
         BLUE, true},
        {"a model's place",
         [](AppHarness&) {
             Object("FarBox").SetPosition({3, 1, 10});
         },
         GREEN, false},
        {"a model's size", [](AppHarness&) { Object("FarBox").SetLocalScale(glm::vec3(0.05f)); }, GREEN, false},
        {"a model hidden", [](AppHarness&) { Object("FarBox").SetActive(false); }, GREEN, false},
        {"a model added in front",
         [](AppHarness&) {
             Solid(*engine::SceneManager::Active(), "Front", MeshKind::Box, {0, 1, 8}, glm::vec3(2.f), RED);
         },
         RED, true},
        {"the camera",
         [](AppHarness&) {
             Object("Camera").SetPosition({-3, 1, 0});
         },
         GREEN, false},
    };
    for (const Case& c : cases) {
        AppHarness h(World());
        Turning(h, 5);
        ASSERT_TRUE(Near(h.Screen().At(OFF_MIDDLE), GREEN)) << c.what;
        c.change(h);
        // The next frame, the one after (the layer drawn again), and long after (copied).
        int done = 0;
        for (int after : {1, 2, 40}) {
            Turning(h, after - done);
            done = after;
            EXPECT_EQ(Near(h.Screen().At(OFF_MIDDLE), c.color), c.shows) << c.what << ", frame " << after << " after";
        }
        // Once the change is over, the world is still again and copied.
        const long redraws = h.App().WorldLayerRedraws();
        Turning(h, 10);
        EXPECT_EQ(h.App().WorldLayerRedraws(), redraws) << c.what;
    }
}

TEST(WorldLayer, APieceMovingAwayPassesStillPiecesApartFromItOnTheScreenWithoutDrawingTheLayerAgain) {
    // The walker passes, in the drawing order, a post on the other side and the far box; the
    // order of pieces that share no pixel does not matter, so both stay in the layer.
    AppHarness h(World());
    Solid(*engine::SceneManager::Active(), "Post", MeshKind::Box, {2, 1, 8}, glm::vec3(1.f), RED);
    Turning(h, 5);
    Solid(*engine::SceneManager::Active(), "Walker", MeshKind::Box, {-1, 3, 5}, glm::vec3(0.5f), BLUE);
    SceneObject& walker = Object("Walker");
    Walking(h, walker, 0.1f, 3);
    const long redraws = h.App().WorldLayerRedraws();
    Walking(h, walker, 0.1f, 67);
    ASSERT_GT(walker.Position().z, 11.f) << "the walker went past the post and the far box";
    EXPECT_EQ(h.App().WorldLayerRedraws(), redraws);
    const ScreenReader s = h.Screen();
    EXPECT_TRUE(Near(s.At({CANVAS_FOCAL * 2.f / 8.f, 0}), RED)) << "the post";
    EXPECT_TRUE(Near(s.At(OFF_MIDDLE), GREEN)) << "the far box";
    const float z = walker.Position().z;
    EXPECT_TRUE(Near(s.At({CANVAS_FOCAL * -1.f / z, CANVAS_FOCAL * 2.f / z}), BLUE)) << "the walker";
}

TEST(WorldLayer, AStillPieceStaysInFrontOfAPieceThatMovesBehindIt) {
    // A large box walks away through the place of a small still one in front of the far box:
    // each frame the nearer of the two shows in the middle, never the walker over the still box
    // once it is behind it.
    AppHarness h(World());
    Turning(h, 5);
    Solid(*engine::SceneManager::Active(), "Front", MeshKind::Box, {0, 1, 6}, glm::vec3(1.f), RED);
    Solid(*engine::SceneManager::Active(), "Walker", MeshKind::Box, {0, 1, 4}, glm::vec3(3.f), BLUE);
    SceneObject& walker = Object("Walker");
    for (int frame = 0; frame < 38; ++frame) {
        Walking(h, walker, 0.13f, 1);
        const bool behind = walker.Position().z > 6.f;
        EXPECT_TRUE(Near(h.Screen().At(MIDDLE), behind ? RED : BLUE))
            << "the walker at depth " << walker.Position().z << ": the " << (behind ? "still box" : "walker")
            << " in front";
    }
}

TEST(WorldLayer, AResizedWindowShowsTheWorldAtItsNewSize) {
    // A taller phone (more of the world shows), and a wide window (bars at the sides). The
    // frames after the resize (the next one, then the layer drawn again and copied) against a
    // window that had the size from the start, as many frames in (one game at a time).
    for (const glm::ivec2 size : {glm::ivec2(540, 1170), glm::ivec2(1000, 960)}) {
        std::vector<app::Picture> after;
        {
            AppHarness resized(World());
            Turning(resized, 5);
            SDL_SetWindowSize(resized.App().Window(), size.x, size.y);
            for (int i = 0; i < 3; ++i) {
                Turning(resized, 1);
                after.push_back(resized.App().Capture());
            }
        }
        AppHarness fresh([&] {
            AppHarness::Options o = World();
            o.width = size.x;
            o.height = size.y;
            return o;
        }());
        Turning(fresh, 5);
        for (std::size_t frame = 0; frame < after.size(); ++frame) {
            Turning(fresh, 1);
            const app::Picture& a = after[frame];
            const app::Picture b = fresh.App().Capture();
            ASSERT_EQ(a.width, b.width);
            ASSERT_EQ(a.height, b.height);
            long off = 0;
            for (std::size_t i = 0; i < a.rgba.size(); ++i) off += a.rgba[i] != b.rgba[i];
            EXPECT_LT(static_cast<double>(off) / static_cast<double>(a.rgba.size()), 0.001)
                << size.x << " x " << size.y << ", frame " << frame + 1 << " after the resize";
        }
    }
}

}  // namespace app_testing
