/*
 * Boots the loader scene and checks where it goes, when it switches and what its bar and version
 * label show. The loader picks the tutorial or the main scene by whether the profile holds the
 * first-start key, begins loading after half a second and holds the switch until four seconds have
 * passed. RegisterBoot must come before the scene is loaded, because its builder fills the
 * pointers the tests read. The last cases check the bar's formula alone, without a scene.
 */
#include <gtest/gtest.h>

#include "flow/ApplicationVersion.h"
#include "flow/PreloadManager.h"
#include "game/GameTest.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/TextLabel.h"
#include "platform/store/Profile.h"

namespace {

using engine::Profile;
using engine::SceneManager;

// The boot scene (0) with its loader, and two empty scenes to go to.
class PreloadManagerTest : public testing_support::GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        SceneManager::Register(1, "Tutorial", [](engine::Scene&) {});
        SceneManager::Register(2, "Main", [](engine::Scene&) {});
    }
    // The builder runs when scene 0 is loaded, not here, so _loader, _fill and _version are valid
    // only after that and only while the boot scene lives.
    void RegisterBoot(bool withVersion) {
        SceneManager::Register(0, "Boot", [this, withVersion](engine::Scene& scene) {
            engine::SceneObject& boot = scene.CreateObject("Boot");
            _fill = &scene.CreateObject("Bar", &boot).AddComponent<engine::Image>();
            // A value other than 0, so that a test can tell that the loader's start-up really
            // empties the bar.
            _fill->fillAmount = 0.7f;
            _loader = &boot.AddComponent<PreloadManager>();
            _loader->_fillImage = _fill;
            // Clears the pointer of an earlier boot, so a boot without a label does not leave an
            // old one behind.
            _version = nullptr;
            if (withVersion) {
                _version = &scene.CreateObject("Version", &boot).AddComponent<engine::TextLabel>();
                _loader->_version = _version;
            }
        });
    }
    // Boots and steps until another scene is active; returns the game seconds from the boot
    // scene's first frame to the switch, and what the bar and the hold showed before it.
    struct Boot {
        int scene = -1;
        double switchedAfter = -1.0;
        double readyAfter = -1.0;  // the load first reported ready
        bool heldBeforeFour = true;
    };
    // Gives up after 640 frames, 10 s; scene and switchedAfter then keep their -1.
    Boot RunBoot(bool withVersion = true) {
        RegisterBoot(withVersion);
        SceneManager::LoadNow(0);
        Boot b;
        Frames(1);
        const double first = Now();
        for (int i = 0; i < 64 * 10; ++i) {
            // Checked before _loader is touched, because the loader belongs to the boot scene and
            // goes away with it.
            const bool booting = SceneManager::Active()->BuildIndex() == 0;
            if (!booting) break;
            // The operation is null until the load begins, and a progress of 0.9 already counts as
            // ready.
            if (b.readyAfter < 0.0 && _loader->Operation() && _loader->Operation()->progress >= 0.9f)
                b.readyAfter = Now() - first;
            // The small margin keeps a rounding error from counting the frame at 4 s as an early
            // release.
            if (_loader->IsLoad() && Now() - first < 4.0 - 1e-9) b.heldBeforeFour = false;
            Frames(1);
            if (SceneManager::Active()->BuildIndex() != 0) {
                b.scene = SceneManager::Active()->BuildIndex();
                b.switchedAfter = Now() - first;
            }
        }
        return b;
    }

    PreloadManager* _loader = nullptr;
    engine::Image* _fill = nullptr;
    engine::TextLabel* _version = nullptr;
};

TEST_F(PreloadManagerTest, ANewInstallGoesToTheTutorial) {
    const Boot b = RunBoot();
    EXPECT_EQ(b.scene, 1);
}

// Only the presence of the key counts, not its value: a stored 0 leads to the main scene just like
// 1 or 7.
TEST_F(PreloadManagerTest, AnyProfileWithTheFirstStartKeyGoesToTheMainSceneEvenWithZero) {
    for (int value : {0, 1, 7}) {
        SceneManager::Reset();
        Profile::WriteInt("IsFirstStart", value);
        const Boot b = RunBoot();
        EXPECT_EQ(b.scene, 2) << value;
    }
}

TEST_F(PreloadManagerTest, EveryBootClearsTheTutorialRewardFlag) {
    Profile::WriteInt("JustFinishedTutorial", 1);
    RegisterBoot(true);
    SceneManager::LoadNow(0);
    Frames(1);
    // The flag has to be written as 0, not removed, so the key must still be there.
    ASSERT_TRUE(Profile::Has("JustFinishedTutorial"));
    EXPECT_EQ(Profile::ReadInt("JustFinishedTutorial"), 0);
}

TEST_F(PreloadManagerTest, TheSwitchWaitsForTheHoldAndForTheLoad) {
    const Boot b = RunBoot();
    ASSERT_GT(b.switchedAfter, 0.0);
    EXPECT_TRUE(b.heldBeforeFour);
    EXPECT_GE(b.switchedAfter, 4.0);
    // Leaves about six frames after the hold for the switch itself.
    EXPECT_LT(b.switchedAfter, 4.1);
    ASSERT_GT(b.readyAfter, 0.0);
    EXPECT_GE(b.switchedAfter, b.readyAfter);
    EXPECT_GE(b.readyAfter, 0.5);  // the load starts half a second in
}

TEST_F(PreloadManagerTest, AfterAResetTheBarJumpsAtOnceButTheSwitchStillWaits) {
    // The bar's speed limit counts from the start of the application, so after 10 s its two
    // seconds are long over and the bar shows the load's progress directly. The hold counts from
    // the boot and starts afresh.
    Seconds(10.f);  // the application has run a while (a reset reopens the boot scene)
    RegisterBoot(true);
    SceneManager::LoadNow(0);
    Frames(1);
    EXPECT_EQ(_fill->fillAmount, 0.f);
    bool filledEarly = false;
    for (int i = 0; i < 64 * 3; ++i) {
        Frames(1);
        if (_loader->Operation() && _loader->Operation()->progress >= 0.9f && _fill->fillAmount == 1.f)
            filledEarly = true;
    }
    EXPECT_TRUE(filledEarly);
    EXPECT_EQ(SceneManager::Active()->BuildIndex(), 0);  // 3 s in: still held
    // Brings the total to about 4.1 s, just past the four-second hold.
    Seconds(1.1f);
    EXPECT_NE(SceneManager::Active()->BuildIndex(), 0);
}

TEST_F(PreloadManagerTest, TheVersionLabelShowsTheApplicationVersion) {
    RegisterBoot(true);
    SceneManager::LoadNow(0);
    Frames(1);
    EXPECT_EQ(_version->text, std::string("v. ") + ApplicationVersion::Text());
    // Pins the literal text too, so a change of the application version has to be made here as
    // well.
    EXPECT_EQ(_version->text, "v. 0.1.0");
    EXPECT_EQ(_fill->fillAmount, 0.f);
}

TEST_F(PreloadManagerTest, WithoutAVersionLabelTheBootStillSwitches) {
    const Boot b = RunBoot(false);
    EXPECT_EQ(b.scene, 1);
}

struct FillCase {
    float progress;
    double running;
    float fill;
};
void PrintTo(const FillCase& c, std::ostream* out) { *out << "progress " << c.progress << " after " << c.running << " s"; }

class BarFill : public ::testing::TestWithParam<FillCase> {};

// The fill is the progress, taken as 1 when ready, times the share of two seconds that has run, at
// most 1. Progress 0.3 after 0.5 s gives 0.3 x 0.25 = 0.075; a ready load after 1 s gives 0.5.
TEST_P(BarFill, ReadyLoadsCountAsCompleteAndTheBarNeedsTwoSeconds) {
    const FillCase& c = GetParam();
    EXPECT_FLOAT_EQ(PreloadManager::FillFor(c.progress, c.running), c.fill);
}

// Ready is met with a small tolerance around 0.9: 0.8995 counts as complete, while 0.898 is shown
// as it is.
INSTANTIATE_TEST_SUITE_P(Cases, BarFill,
                         ::testing::Values(FillCase{0.9f, 3.0, 1.f}, FillCase{0.8995f, 3.0, 1.f},
                                           FillCase{0.9005f, 3.0, 1.f}, FillCase{0.898f, 3.0, 0.898f},
                                           FillCase{0.6f, 3.0, 0.6f}, FillCase{0.9f, 1.0, 0.5f},
                                           FillCase{0.3f, 0.5, 0.075f}, FillCase{1.f, 2.0, 1.f},
                                           FillCase{0.9f, 0.0, 0.f}));

}  // namespace
