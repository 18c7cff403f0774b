/*
 * Checks when a sound output starts, restarts or stays silent. A start needs a clip and an enabled
 * output on an active object. Play on a silent output starts nothing, but the clip is picked up
 * when the output comes back, unless playOnEnable is off. PlayCount rises once per real start,
 * which tells a restart from a track that simply went on.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/presentation/AudioSource.h"

using namespace engine;

namespace {

class AudioSourceTest : public testing_support::FrameTest {
protected:
    AudioSource& MakeOutput() { return Make("Music").AddComponent<AudioSource>(); }
    const AudioClip menu{"Music/menu"};
    const AudioClip battle{"Music/battle"};
};

TEST_F(AudioSourceTest, EveryPlayRestartsEvenTheSameClip) {
    AudioSource& out = MakeOutput();
    EXPECT_EQ(out.PlayCount(), 0);  // enabled with no clip: nothing to resume
    out.clip = menu;
    out.Play();
    out.Play();
    EXPECT_EQ(out.PlayCount(), 2);
    EXPECT_TRUE(out.IsPlaying());
    out.Stop();
    EXPECT_FALSE(out.IsPlaying());
}

TEST_F(AudioSourceTest, DisabledOutputOnlyRemembersTheClipAndResumesItWhenEnabled) {
    AudioSource& out = MakeOutput();
    out.clip = menu;
    out.Play();
    out.SetEnabled(false);
    EXPECT_FALSE(out.IsPlaying());
    // The clip changes while the output is silent, so enabling starts battle, not menu, and that
    // start is the second one counted.
    out.clip = battle;
    out.Play();
    EXPECT_EQ(out.PlayCount(), 1);
    EXPECT_FALSE(out.IsPlaying());
    out.SetEnabled(true);
    EXPECT_EQ(out.PlayCount(), 2);
    EXPECT_TRUE(out.IsPlaying());
    EXPECT_EQ(out.clip, battle);
}

TEST_F(AudioSourceTest, WithoutPlayOnEnableTheTrackWaitsForTheNextPlay) {
    AudioSource& out = MakeOutput();
    out.playOnEnable = false;
    out.clip = menu;
    out.Play();
    out.SetEnabled(false);
    out.SetEnabled(true);
    EXPECT_EQ(out.PlayCount(), 1);
    EXPECT_FALSE(out.IsPlaying());
    out.Play();
    EXPECT_EQ(out.PlayCount(), 2);
    EXPECT_TRUE(out.IsPlaying());
}

TEST_F(AudioSourceTest, OutputOnAnInactiveObjectIsSilent) {
    AudioSource& out = MakeOutput();
    out.clip = menu;
    out.Object().SetActive(false);
    out.Play();
    EXPECT_EQ(out.PlayCount(), 0);
    out.Object().SetActive(true);
    EXPECT_EQ(out.PlayCount(), 1);
    EXPECT_TRUE(out.IsPlaying());
}

}  // namespace
