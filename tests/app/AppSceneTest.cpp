// The front end on a small scene of its own: what it draws where, and how taps, strokes,
// typing, music, haptics, screenshots and the profile notice reach the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "AppHarness.h"
#include "app/UiLayout.h"
#include "platform/core/DebugLog.h"
#include "platform/core/SceneManager.h"
#include "platform/input/TouchInput.h"
#include "platform/presentation/AudioSource.h"
#include "platform/presentation/Button.h"
#include "platform/presentation/Canvas.h"
#include "platform/presentation/Haptics.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/LineStrip.h"
#include "platform/presentation/MeshShape.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/TextInput.h"
#include "platform/presentation/TextLabel.h"
#include "platform/presentation/UIRect.h"
#include "platform/presentation/VirtualCamera.h"
#include "platform/store/MemoryProfile.h"
#include "platform/store/Profile.h"
#include "platform/store/SqliteProfile.h"

namespace app_testing {
namespace {
using engine::SceneObject;

// What the little scene holds, for the tests to poke at.
struct Parts {
    // Raised by the button's handler in BuildTestScene and read back by the tests; TestScene
    // resets it.
    int clicks = 0;
    std::vector<std::string> endEdits;
};
// One shared instance, so that the scene's callbacks, which capture nothing, and the test bodies
// see the same counts. It outlives each test, which is why TestScene has to clear it.
Parts& TheParts() {
    static Parts p;
    return p;
}

// Positions are relative to the parent and name the middle of the rectangle, with y pointing up.
// Blue at (-300, 600) with size 200 by 200 therefore covers x from -400 to -200 and y from 500 to
// 700. The reference returned lets callers chain AddComponent onto the new object.
SceneObject& Ui(SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    SceneObject& o = parent.CreateChild(name);
    o.SetLocalPosition({at, 0.f});
    o.AddComponent<engine::UIRect>(size);
    return o;
}

// Run by the scene manager when the scene loads. Each piece has its own flat colour and its own
// place, so that one probed pixel tells which piece was drawn there. Moving or recolouring
// anything here means changing the probe points in the tests below.
void BuildTestScene(engine::Scene& scene) {
    SceneObject& cam = scene.CreateObject("Camera");
    cam.AddComponent<engine::VirtualCamera>(1).fieldOfView = 60.f;
    SceneObject& box = scene.CreateObject("RedBox");
    box.SetPosition({0, 0, 5});
    // Emissive, so that the tests can expect plain red whatever the light. The front face lies at
    // depth 4.5 and reaches 0.5 / (4.5 * tan 30) = 0.19 of the way from the middle to the top
    // edge, which leaves a wide margin around the centre pixel.
    box.AddComponent<engine::MeshShape>(engine::MeshKind::Box, glm::vec3(1.f), glm::vec4(1, 0, 0, 1)).emissive = true;
    SceneObject& fx = scene.CreateObject("Sparks");
    // Half the view at depth 5 is 5 * tan 30 = 2.89 high with the 60 degree camera, so 1.5 lies
    // 0.52 of the way up. On a half height of 960 interface units that is 499, the point where the
    // drawing test looks for the glow.
    fx.SetPosition({1.5f, 1.5f, 5});
    fx.AddComponent<engine::ParticleEffect>("glow", 1.f, glm::vec4(1, 1, 0.4f, 1), true).size = 0.3f;

    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>(0);
    Ui(canvas, "Blue", {-300, 600}, {200, 200}).AddComponent<engine::Image>(engine::Sprite{"ui/white", {200, 200}}, glm::vec4(0, 0, 1, 1));
    auto& bar = Ui(canvas, "Bar", {0, 300}, {400, 60}).AddComponent<engine::Image>(engine::Sprite{"ui/white", {400, 60}},
                                                                                     glm::vec4(0, 1, 0, 1));
    // The bar runs from x = -200 to 200. Half full, it is green from -200 to 0 only, so the
    // drawing test probes it at -150 and at 150.
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    auto& clock = Ui(canvas, "Clock", {250, 600}, {300, 300})
                      .AddComponent<engine::Image>(engine::Sprite{"ui/white", {300, 300}}, glm::vec4(1, 0, 1, 1));
    clock.fillMethod = engine::FillMethod::Radial;
    // Starts empty, so the magenta square stays out of the other tests' pictures; the radial test
    // sets the amounts it needs.
    clock.fillAmount = 0.f;
    Ui(canvas, "Hello", {0, -300}, {800, 120}).AddComponent<engine::TextLabel>("HELLO", 90.f, glm::vec4(1.f));
    SceneObject& button = Ui(canvas, "Button", {300, -700}, {300, 140});
    button.AddComponent<engine::Image>(engine::Sprite{"ui/button", {300, 140}}, glm::vec4(0.98f, 0.62f, 0.18f, 1));
    button.AddComponent<engine::Button>().OnClick.Add([] { ++TheParts().clicks; });
    SceneObject& field = Ui(canvas, "Field", {-250, -700}, {400, 100});
    field.AddComponent<engine::Image>(engine::Sprite{"ui/button", {400, 100}}, glm::vec4(1.f));
    auto& input = field.AddComponent<engine::TextInput>();
    input.placeholder = "Name";
    input.OnEndEdit.Add([](const std::string& text) { TheParts().endEdits.push_back(text); });
    Ui(field, "Text", {0, 0}, {380, 90}).AddComponent<engine::TextLabel>("", 48.f, glm::vec4(0, 0, 0, 1));

    SceneObject& lines = scene.CreateObject("Lines");
    lines.AddComponent<engine::Canvas>(1);
    // The vertices are relative to the object's position and may reach far beyond its 10 by 10
    // rectangle: this strip runs from x = -400 to 400 at y = -100. The red box reaches down to
    // about y = -185 there, so yellow at (0, -100) also shows that the interface lies over the
    // world.
    auto& line = Ui(lines, "Line", {0, -100}, {10, 10}).AddComponent<engine::LineStrip>();
    line.width = 24.f;
    line.color = {1, 1, 0, 1};
    line.SetVertexCount(2);
    line.SetVertex(0, {-400, 0, 0});
    line.SetVertex(1, {400, 0, 0});

    // Nothing calls Play here. The music test counts on the clip being under way after the first
    // frames.
    SceneObject& music = scene.CreateObject("Music");
    music.AddComponent<engine::AudioSource>().clip = engine::AudioClip{"Music/menu"};
}

// Call this before building the harness: besides filling in the options it clears TheParts, so
// clicks and edits of an earlier test don't leak into this one. Without an argument the screenshot
// folder stays empty, which turns saving off.
AppHarness::Options TestScene(std::filesystem::path shots = {}) {
    AppHarness::Options o;
    o.registerScenes = [] { engine::SceneManager::Register(0, "FrontEndTest", BuildTestScene); };
    o.screenshotDir = std::move(shots);
    TheParts() = Parts{};
    return o;
}

// Needs a running harness with a loaded scene, since the active scene is dereferenced unchecked.
engine::Scene& Scene() { return *engine::SceneManager::Active(); }
// Looks the object up by the name given in BuildTestScene, which must exist. The component belongs
// to the scene, so the pointer must not be used once the harness is gone.
template <class T>
T* Part(const std::string& name) {
    return Scene().Find(name)->GetComponent<T>();
}

// Compares channel by channel and ignores alpha. With the default tolerance a red of 0.93 passes
// for 1, while 0.85 does not, however well the other two channels match.
bool Near(glm::vec4 c, glm::vec3 want, float tolerance = 0.1f) {
    const glm::vec3 d = glm::abs(glm::vec3(c) - want);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

TEST(AppScene, DrawsTheWorldAndTheInterfaceWhereTheyBelong) {
    AppHarness h(TestScene());
    h.Frames(3);
    // Probe points are given in interface units, 1080 by 1920 across this 540 by 960 picture, with
    // the origin in the middle. The same numbers as in BuildTestScene can therefore be used here.
    ScreenReader s(h.App().Capture());
    EXPECT_EQ(s.Picture().width, 540);
    EXPECT_EQ(s.Picture().height, 960);
    EXPECT_TRUE(Near(s.At({0, 0}), {1, 0, 0})) << "the red box in the middle of the view";
    EXPECT_TRUE(Near(s.At({-300, 600}), {0, 0, 1})) << "the blue picture";
    EXPECT_TRUE(Near(s.At({-150, 300}), {0, 1, 0})) << "the filled half of the bar";
    EXPECT_FALSE(Near(s.At({150, 300}), {0, 1, 0})) << "the empty half";
    EXPECT_TRUE(Near(s.At({0, -100}), {1, 1, 0})) << "the line strip across";
    // Letters cover only part of their rectangle and have soft edges, so the test asks for a share
    // of near-white pixels instead of probing one point.
    EXPECT_GT(s.Share({0, -300}, {600, 100}, {1, 1, 1}, 0.15f), 0.05f) << "the label's letters";
    EXPECT_GT(s.Share({300, -700}, {260, 100}, {0.98f, 0.62f, 0.18f}, 0.2f), 0.5f) << "the button";
    EXPECT_GT(s.Variety({-250, -700}, {300, 60}), 2) << "the field's hint";
    // The glow in the world at (1.5, 1.5, 5) lands up and right, brighter than the backdrop.
    EXPECT_GT(s.Mean({499, 499}, {10, 10}).r, s.Mean({499, 350}, {10, 10}).r + 0.3f);
}

// Walks round the clock in steps of 6 degrees for several fill amounts and checks that a point is
// magenta exactly when its angle has been swept.
TEST(AppScene, ARadialFillCoversWhatTheHandHasSweptFromTheTop) {
    AppHarness h(TestScene());
    const glm::vec2 clock{250, 600};
    for (const float fill : {0.1f, 0.3f, 0.55f, 0.8f, 0.97f}) {
        Part<engine::Image>("Clock")->fillAmount = fill;
        h.Frames(2);
        const ScreenReader s = h.Screen();
        // Starting at 3 keeps the probes off the axes at 0, 90, 180 and 270 degrees, where the
        // quarters of the fill meet.
        for (int degrees = 3; degrees < 360; degrees += 6) {
            const float a = glm::radians(static_cast<float>(degrees));
            const float swept = static_cast<float>(degrees) / 360.f;
            // The edge of the fill is skipped, about 11 degrees to each side. For a fill of 0.3,
            // at 108 degrees, the nearest angles tested are 93 (0.258, covered) and 123 (0.342,
            // empty).
            if (std::abs(swept - fill) < 0.03f) continue;  // the hand itself
            // Near the rim of the square too, where the quarters' corners are.
            for (const float reach : {60.f, 135.f}) {
                // Sine goes with x and cosine with y, so 0 degrees is the top and angles run
                // clockwise. Dividing by the larger of the two puts the point on a square instead
                // of a circle: at 45 degrees a reach of 135 gives an offset of (135, 135), close
                // to the corner of the 300 unit picture.
                const glm::vec2 at = clock + reach * glm::vec2(std::sin(a), std::cos(a)) /
                                                 std::max(std::abs(std::sin(a)), std::abs(std::cos(a)));
                EXPECT_EQ(Near(s.At(at), {1, 0, 1}), swept < fill)
                    << "fill " << fill << ", " << degrees << " degrees, " << reach;
            }
        }
    }
}

TEST(AppScene, ATapOnAButtonClicksItAndIsNoStroke) {
    AppHarness h(TestScene());
    h.Frames(2);
    // Declared before the subscription, whose handler holds a reference to it, so the vector is
    // destroyed last.
    std::vector<bool> overInterface;
    auto sub = engine::TouchInput::OnFingerDown.Subscribe(
        [&](const engine::Finger& f) { overInterface.push_back(f.StartedOverInterface()); });
    h.Tap({300, -700});
    EXPECT_EQ(TheParts().clicks, 1);
    h.Tap({300, -500});  // beside it
    EXPECT_EQ(TheParts().clicks, 1);
    // Down on the button, up elsewhere: no click.
    const auto f = h.Down({300, -700});
    h.Frames(1);
    h.Move(f, {0, 500});
    h.Frames(1);
    h.Up(f, {0, 500});
    h.Frames(1);
    EXPECT_EQ(TheParts().clicks, 1);
    // A button that is not interactable takes no click.
    Part<engine::Button>("Button")->interactable = false;
    h.Tap({300, -700});
    EXPECT_EQ(TheParts().clicks, 1);
    // One entry for each finger that went down, in order: the click, the tap beside the button,
    // the press that was dragged off, and the tap on the disabled button. The last one is still
    // true: a disabled button takes no click but keeps the touch from counting as a stroke.
    EXPECT_EQ(overInterface, (std::vector<bool>{true, false, true, true}));
}

TEST(AppScene, TheButtonIsHitInAWideWindowToo) {
    AppHarness::Options o = TestScene();
    o.width = 1200;
    o.height = 600;
    AppHarness h(o);
    h.Frames(2);
    // The game keeps its 9 to 16 shape: 600 * 9 / 16 = 337.5, rounded to 338. The rest of the
    // width is shared between both sides, (1200 - 338) / 2 = 431, so a tap only hits the button if
    // that offset is taken into account.
    EXPECT_EQ(h.App().Viewport().size, glm::ivec2(338, 600));
    EXPECT_EQ(h.App().Viewport().origin, glm::ivec2(431, 0));
    h.Tap({300, -700});
    EXPECT_EQ(TheParts().clicks, 1);
    ScreenReader s(h.App().Capture());
    EXPECT_TRUE(Near(s.At({-300, 600}), {0, 0, 1})) << "the capture is the game's viewport";
}

// Ink is judged against a picture of the same strip taken before the touch, so the test does not
// depend on the backdrop's own brightness.
TEST(AppScene, AStrokeIsDrawnAsInkWhileTheFingerMoves) {
    AppHarness h(TestScene());
    h.Frames(2);
    ScreenReader before(h.App().Capture());
    std::vector<std::size_t> recorded;
    auto sub = engine::TouchInput::OnFingerUp.Subscribe([&](const engine::Finger& f) { recorded.push_back(f.RecordedPoints().size()); });
    const auto f = h.Down({-400, 450});
    h.Frames(1);
    // Twenty moves of 40 units, one per frame, carry the finger from x = -400 to 400. The height
    // of 450 keeps clear of the bar, and the strip measured, x from -200 to 0, lies within the
    // stroke.
    for (int i = 1; i <= 20; ++i) {
        h.Move(f, {-400 + 40.f * static_cast<float>(i), 450});
        h.Frames(1);
    }
    ScreenReader during(h.App().Capture());
    EXPECT_GT(during.Mean({-100, 450}, {200, 10}).r, before.Mean({-100, 450}, {200, 10}).r + 0.3f) << "bright ink";
    h.Up(f, {400, 450});
    h.Frames(2);
    // The points are counted in the finger-up handler, so there is exactly one entry, for the one
    // finger lifted.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_GT(recorded[0], 20u) << "the touch layer recorded the trace";
    h.Seconds(1.f);
    ScreenReader after(h.App().Capture());
    EXPECT_LT(std::abs(after.Mean({-100, 450}, {200, 10}).r - before.Mean({-100, 450}, {200, 10}).r), 0.05f) << "the ink fades";
}

TEST(AppScene, TheNameFieldTakesTypingUntilEnterOrATapElsewhere) {
    AppHarness h(TestScene());
    h.Frames(2);
    auto* input = Part<engine::TextInput>("Field");
    h.Tap({-250, -700});
    EXPECT_TRUE(input->focused);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The last letter takes two bytes in UTF-8. One backspace must remove both, leaving "Zo";
    // removing a single byte would leave a broken character behind.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Zoë");
    AppHarness::PushEvent(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    AppHarness::PushEvent(key);
    h.Frames(1);
    EXPECT_EQ(input->text, "Zo");
    ScreenReader s(h.App().Capture());
    // The typed text is black on a white field, so dark pixels inside the field can only come from
    // the letters.
    EXPECT_GT(s.Share({-250, -700}, {360, 80}, {0, 0, 0}, 0.25f), 0.01f) << "the typed name shows";
    key.key.keysym.sym = SDLK_RETURN;
    AppHarness::PushEvent(key);
    h.Frames(1);
    EXPECT_FALSE(input->focused);
    EXPECT_EQ(TheParts().endEdits, (std::vector<std::string>{"Zo"}));
    // Typing with no field focused changes nothing.
    AppHarness::PushEvent(text);
    h.Frames(1);
    EXPECT_EQ(input->text, "Zo");
    // A tap elsewhere ends an edit too.
    h.Tap({-250, -700});
    EXPECT_TRUE(input->focused);
    h.Tap({0, 500});
    EXPECT_FALSE(input->focused);
    EXPECT_EQ(TheParts().endEdits.size(), 2u);
}

// Changes to the source reach the player during a frame, so each step runs one before asking what
// is playing.
TEST(AppScene, MusicFollowsTheAudioOutput) {
    AppHarness h(TestScene());
    h.Frames(2);
    EXPECT_EQ(h.App().Music().Playing(), "Music/menu");
    auto* source = Part<engine::AudioSource>("Music");
    source->SetEnabled(false);
    h.Frames(1);
    EXPECT_EQ(h.App().Music().Playing(), "");
    source->SetEnabled(true);
    h.Frames(1);
    EXPECT_EQ(h.App().Music().Playing(), "Music/menu");
    // A new clip is followed by Play, the way game code is expected to switch music.
    source->clip = engine::AudioClip{"Music/battle"};
    source->Play();
    h.Frames(1);
    EXPECT_EQ(h.App().Music().Playing(), "Music/battle");
    source->Stop();
    h.Frames(1);
    EXPECT_EQ(h.App().Music().Playing(), "");
}

TEST(AppScene, HapticsWithoutARumbleGoToTheLog) {
    AppHarness h(TestScene());
    h.Frames(1);
    // Cleared first, so that a line logged during start-up cannot satisfy the check.
    engine::DebugLog::Clear();
    engine::Haptics::Play(engine::HapticKind::HeavyImpact);
    EXPECT_TRUE(engine::DebugLog::Contains("Haptic: "));
}

TEST(AppScene, ScreenshotsAreWrittenAsPngByName) {
    const auto shots = std::filesystem::temp_directory_path() / "glyphcast-app-scene-shots";
    // A picture left by an earlier run would let the test pass without anything being saved.
    std::filesystem::remove_all(shots);
    AppHarness h(TestScene(shots));
    h.Frames(2);
    ASSERT_TRUE(h.App().SaveScreenshot("first look"));
    // Set this variable to keep the picture for looking at; the folder it names must already
    // exist. The space in "first look" has become an underscore in the file name.
    if (const char* keep = std::getenv("GLYPHCAST_SCREENSHOT_DIR")) {
        std::filesystem::copy_file(shots / "first_look.png", std::filesystem::path(keep) / "front-end-test-scene.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const auto file = shots / "first_look.png";
    int w = 0, hgt = 0, n = 0;
    // Asking for 4 channels fixes the layout at four bytes per pixel whatever the file holds; n
    // only reports the file's own count. The offset below relies on this: (480 * 540 + 270) * 4 =
    // 1037880 is the first byte of the middle pixel.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &hgt, &n, 4);
    ASSERT_TRUE(data);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(hgt, 960);
    // The middle pixel is the red box.
    const unsigned char* mid = data + (static_cast<std::size_t>(480) * 540 + 270) * 4;
    EXPECT_GT(mid[0], 200);
    EXPECT_LT(mid[1], 60);
    stbi_image_free(data);
    std::filesystem::remove_all(shots);
}

TEST(AppScene, WithoutAScreenshotFolderNothingIsSaved) {
    AppHarness h(TestScene());
    h.Frames(1);
    EXPECT_FALSE(h.App().SaveScreenshot("nowhere"));
}

TEST(AppScene, EscapeQuits) {
    AppHarness h(TestScene());
    h.Frames(1);
    // Checked before the key as well, so that a quit raised by anything else is not taken for the
    // work of Escape.
    EXPECT_FALSE(h.App().QuitRequested());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    AppHarness::PushEvent(key);
    h.Frames(1);
    EXPECT_TRUE(h.App().QuitRequested());
}

// Counts the flushes of the profile; keeps values in memory.
class FlushCounter : public engine::ProfileBackend {
public:
    // Keeps a reference to the caller's counter, which must outlive the profile. The test
    // therefore declares its int outside the block that holds the harness.
    explicit FlushCounter(int& flushes) : _flushes(flushes) {}
    bool Has(const std::string& k) const override { return _values.Has(k); }
    int ReadInt(const std::string& k) const override { return _values.ReadInt(k); }
    float ReadFloat(const std::string& k) const override { return _values.ReadFloat(k); }
    std::string ReadString(const std::string& k) const override { return _values.ReadString(k); }
    void WriteInt(const std::string& k, int v) override { _values.WriteInt(k, v); }
    void WriteFloat(const std::string& k, float v) override { _values.WriteFloat(k, v); }
    void WriteString(const std::string& k, const std::string& v) override { _values.WriteString(k, v); }
    void EraseAll() override { _values.EraseAll(); }
    void Flush() override { ++_flushes; }

private:
    engine::MemoryProfile _values;
    int& _flushes;
};

// The counter is checked inside the block for the two system events and after it for the flush
// made while the harness is torn down. The total of 3 also shows that the frame run in between
// adds none.
TEST(AppScene, TheProfileIsFlushedWhenTheGameGoesToTheBackgroundOrEnds) {
    int flushes = 0;
    {
        AppHarness h(TestScene());
        h.Frames(1);
        engine::Profile::Use(std::make_unique<FlushCounter>(flushes));
        for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_TERMINATING}) {
            SDL_Event e{};
            e.type = type;
            AppHarness::PushEvent(e);  // the watch sees it at once, before any frame
        }
        EXPECT_EQ(flushes, 2);
        h.Frames(1);
    }
    EXPECT_EQ(flushes, 3) << "and once more when the game closes";
}

// A profile whose saves fail while `failing` is set, as on a full disk.
class FullDiskProfile : public engine::ProfileBackend {
public:
    bool Has(const std::string& k) const override { return _values.Has(k); }
    int ReadInt(const std::string& k) const override { return _values.ReadInt(k); }
    float ReadFloat(const std::string& k) const override { return _values.ReadFloat(k); }
    std::string ReadString(const std::string& k) const override { return _values.ReadString(k); }
    // Saved() only notes whether the save worked; the value is stored in either case. That is how
    // the game can read back 5 although saving it failed.
    void WriteInt(const std::string& k, int v) override { Saved(), _values.WriteInt(k, v); }
    void WriteFloat(const std::string& k, float v) override { Saved(), _values.WriteFloat(k, v); }
    void WriteString(const std::string& k, const std::string& v) override { Saved(), _values.WriteString(k, v); }
    void EraseAll() override { Saved(), _values.EraseAll(); }
    std::optional<engine::SaveProblem> LastSaveProblem() const override { return _problem; }
    // The test flips this through the reference it keeps after handing the profile over.
    bool failing = true;

private:
    void Saved() {
        // Cleared on every write, so LastSaveProblem speaks of the latest save only and the first
        // one that works removes the problem.
        _problem.reset();
        if (failing) _problem = engine::SaveProblem{engine::SaveProblem::Cause::DiskFull, "test: no space"};
    }
    engine::MemoryProfile _values;
    std::optional<engine::SaveProblem> _problem;
};

// Follows one failure through its whole course: a failed write raises the notice, the notice
// leaves the screen after its time, and the first write that works raises a second one.
TEST(AppScene, AFailedSaveIsReportedOnScreenAndItsMendToo) {
    AppHarness h(TestScene());
    h.Frames(1);
    auto owned = std::make_unique<FullDiskProfile>();
    // Taken before the pointer is moved away, because ownership goes to Profile::Use. It is valid
    // only while this profile stays installed.
    FullDiskProfile& profile = *owned;
    engine::Profile::Use(std::move(owned));
    engine::Profile::WriteInt("PlayerCoins", 5);
    h.Frames(2);
    EXPECT_EQ(h.App().Notice(),
              "Progress could not be saved: the disk is full. You can play on; saving is tried again at your next "
              "change.");
    ScreenReader shown(h.App().Capture());
    EXPECT_GT(shown.Share({0, 620}, {900, 60}, {1, 1, 1}, 0.15f), 0.02f) << "the notice's text over the game";
    EXPECT_EQ(engine::Profile::ReadInt("PlayerCoins"), 5) << "the game plays on from memory";

    engine::Profile::WriteInt("PlayerCoins", 6);  // failing again for the same reason: no new notice
    // Half a second more than the notice's time, so that the check does not hang on the exact
    // frame in which it goes.
    h.Seconds(app::App::NOTICE_SECONDS + 0.5f);
    ScreenReader gone(h.App().Capture());
    EXPECT_LT(gone.Share({0, 620}, {900, 60}, {1, 1, 1}, 0.15f), 0.005f);

    profile.failing = false;
    engine::Profile::WriteInt("PlayerCoins", 7);
    h.Frames(1);
    EXPECT_EQ(h.App().Notice(), "Progress is being saved again.");
    // The reference to the test's profile must not be used after this line.
    engine::Profile::Use(nullptr);
}

// Reads the raw bytes without any newline conversion, so two results can be compared exactly. A
// file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Another running game holds the profile. Here no dialog can ask whether to quit or play on a
// temporary profile, so the game quits with the reason and touches nothing.
TEST(AppScene, AProfileInUseIsLeftAloneWhenNoDialogCanAsk) {
    // This test builds App directly instead of through the harness, so it picks drivers that need
    // no screen or sound device itself.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() / ("glyphcast-in-use-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto path = folder / "profile.db";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // Forked before App exists, so the child carries none of its state. The child must never
    // return into the test runner: it either leaves through _exit or waits in the loop until it is
    // killed, and `held` stays open all that time.
    const pid_t holder = ::fork();
    if (holder == 0) {
        auto held = engine::SqliteProfile::Open(path);
        const char ok = held.profile ? 'k' : 'x';
        if (::write(ready[1], &ok, 1) != 1) ::_exit(5);
        for (;;) ::pause();
    }
    char got = 0;
    // Blocks until the child has tried to open the profile. Without this handshake the game could
    // get to the file first.
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    ASSERT_EQ(got, 'k');
    const std::string before = ReadFile(path);
    {
        app::AppOptions options;
        options.profilePath = path;
        app::App game(app::App::Setup{options, TestScene().registerScenes, 0, false});
        EXPECT_FALSE(game.Launch());
        EXPECT_NE(game.Error().find("in use by another Glyphcast"), std::string::npos) << game.Error();
    }
    // Compared after the game object is destroyed, so a write made while closing down would show
    // up too.
    EXPECT_EQ(ReadFile(path), before);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    std::filesystem::remove_all(folder);
}

TEST(AppScene, ADamagedProfileIsReportedOnScreen) {
    AppHarness::Options o = TestScene();
    // An SQLite file starts with a fixed header, which this text lacks. The 4000 extra characters
    // make it long enough that it cannot pass for an empty or barely begun file.
    o.profileBytes = std::string("this is not a profile at all, just some words of nonsense for the test") + std::string(4000, 'x');
    AppHarness h(o);
    // The notice is already there before the test runs a frame of its own: the damage is found
    // while the game starts.
    ASSERT_FALSE(h.App().Notice().empty());
    h.Frames(2);
    ScreenReader shown(h.App().Capture());
    EXPECT_GT(shown.Share({0, 620}, {900, 60}, {1, 1, 1}, 0.15f), 0.02f) << "the notice's text over the game";
    h.Seconds(app::App::NOTICE_SECONDS + 0.5f);
    ScreenReader gone(h.App().Capture());
    EXPECT_LT(gone.Share({0, 620}, {900, 60}, {1, 1, 1}, 0.15f), 0.005f);
    // Searches the profile's folder for any name containing ".damaged", so the test does not
    // depend on the rest of the name.
    bool kept = false;
    for (const auto& e : std::filesystem::directory_iterator(h.ProfilePath().parent_path()))
        kept = kept || e.path().filename().string().find(".damaged") != std::string::npos;
    EXPECT_TRUE(kept) << "the damaged file is kept beside the new one";
}

}  // namespace
}  // namespace app_testing
