/*
 * Drives audio sources on a Mixer whose clock the tests move with Advance(), so playback is
 * checked to the microsecond without real time passing. A source takes the mixer at construction
 * and starts its own clip or one-shots, whose progress follows that clock. The mixer also keeps a
 * list of events telling which source was asked for what, at which volume and pitch. Tests step
 * sixtieths of a second and often check the frames on both sides of an expected end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"

namespace {

using audio::AudioClip;
using audio::AudioSource;
using audio::Mixer;
using audio::PlayEvent;
using Kind = audio::PlayEvent::Kind;
using testing::ElementsAre;

class AudioSourceTest : public testing::Test {
  protected:
    // Frames as the host's test clock makes them: frame n begins at floor(n * 1e6 / 60) us.
    void RunFrames(int frames) {
        // Each delta is the difference of two rounded-down frame starts, so rounding errors do not
        // add up: frames last 16666 or 16667 us and the first sixty make exactly 1000000. frame_
        // carries on between calls to keep this true.
        for (int i = 0; i < frames; ++i, ++frame_) {
            const std::int64_t begin = frame_ * 1'000'000 / 60;
            const std::int64_t end = (frame_ + 1) * 1'000'000 / 60;
            mixer_.Advance(std::chrono::microseconds(end - begin));
        }
    }

    Mixer mixer_;
    std::int64_t frame_ = 0;
    const AudioClip second_{"second", 44100, 44100, 1};  // exactly one second
    const AudioClip tap_{"tap", 4410, 44100, 2};         // a tenth of a second
    AudioSource source_{mixer_};
};

TEST_F(AudioSourceTest, ClockCountsTheAdvancedTime) {
    RunFrames(60);
    EXPECT_EQ(mixer_.dspTimeMicros(), 1'000'000);
    EXPECT_DOUBLE_EQ(mixer_.dspTime(), 1.0);
}

TEST_F(AudioSourceTest, NegativeDeltaIsIgnored) {
    mixer_.Advance(std::chrono::microseconds(500));
    mixer_.Advance(std::chrono::microseconds(-100));
    EXPECT_EQ(mixer_.dspTimeMicros(), 500);
}

TEST_F(AudioSourceTest, ClockSaturates) {
    mixer_.Advance(std::chrono::microseconds(std::numeric_limits<std::int64_t>::max()));
    // This second advance would overflow a signed 64-bit count; the clock stays at its maximum
    // instead.
    mixer_.Advance(std::chrono::microseconds(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(mixer_.dspTimeMicros(), std::numeric_limits<std::int64_t>::max());
}

TEST_F(AudioSourceTest, ClipStopsByItselfWhenItsLengthHasElapsed) {
    source_.setClip(&second_);
    source_.Play();
    RunFrames(30);
    EXPECT_TRUE(source_.isPlaying());
    EXPECT_EQ(source_.timeSamples(), 22050);
    EXPECT_FLOAT_EQ(source_.time(), 0.5f);

    // After 59 frames 983333 us have passed and the clip still plays. Frame 60 reaches its exact
    // length, which already counts as ended, and the position returns to 0.
    RunFrames(29);
    EXPECT_TRUE(source_.isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source_.isPlaying());
    EXPECT_EQ(source_.timeSamples(), 0);
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnAndWraps) {
    source_.setClip(&second_);
    source_.setLoop(true);
    source_.Play();
    // 1.5 s into a one-second loop wraps to 0.5 s, sample 22050.
    RunFrames(90);
    EXPECT_TRUE(source_.isPlaying());
    EXPECT_EQ(source_.timeSamples(), 22050);

    // Turning the loop off lets the current round finish: its remaining 0.5 s is used up after 30
    // frames.
    source_.setLoop(false);
    RunFrames(30);
    EXPECT_FALSE(source_.isPlaying());
}

TEST_F(AudioSourceTest, PitchSetsThePlaybackSpeed) {
    source_.setClip(&second_);
    // The speed follows the magnitude of the pitch: at -2 the one-second clip ends after 30 frames
    // instead of 60.
    source_.setPitch(-2.0f);
    source_.Play();
    RunFrames(29);
    EXPECT_TRUE(source_.isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source_.isPlaying());
}

TEST_F(AudioSourceTest, OneShotKeepsTheSourcePlayingUntilItEnds) {
    source_.PlayOneShot(&tap_, 0.5f);
    EXPECT_TRUE(source_.isPlaying());
    EXPECT_EQ(source_.time(), 0.0f);  // one-shots have no position of their own
    // The tap lasts 100000 us: five frames give 83333, the sixth reaches 100000.
    RunFrames(5);
    EXPECT_TRUE(source_.isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source_.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheSourcesClip) {
    source_.setClip(&second_);
    source_.Play();
    source_.PlayOneShot(&tap_);
    source_.PlayOneShot(&tap_);
    // Both taps end here after 0.1 s, while the source's own clip plays on at sample 4410.
    RunFrames(6);
    EXPECT_TRUE(source_.isPlaying());
    EXPECT_EQ(source_.timeSamples(), 4410);

    source_.PlayOneShot(&tap_);
    source_.Stop();
    EXPECT_FALSE(source_.isPlaying());
}

TEST_F(AudioSourceTest, AnotherClipStopsTheOwnClipButNotTheOneShots) {
    source_.setClip(&second_);
    source_.Play();
    // Setting the clip it already has does not interrupt playback.
    source_.setClip(&second_);
    EXPECT_TRUE(source_.isPlaying());

    source_.PlayOneShot(&second_);
    // A different clip stops the source's own playback without starting the new one. Only the
    // one-shot of second_ is left, and it keeps the source playing until frame 60.
    source_.setClip(&tap_);
    EXPECT_EQ(source_.timeSamples(), 0);
    RunFrames(59);
    EXPECT_TRUE(source_.isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source_.isPlaying());
}

TEST_F(AudioSourceTest, LogRecordsEveryCallInOrder) {
    AudioSource other(mixer_);
    source_.setVolume(0.5f);
    source_.setPitch(1.2f);
    source_.setClip(&second_);
    source_.Play();
    source_.PlayOneShot(&tap_, 0.5f);
    other.PlayOneShot(&tap_);
    other.Stop();
    source_.Stop();

    // A one-shot is logged with the source's volume times its scale, 0.5 * 0.5 = 0.25. Stop is
    // logged with the current settings, and with an empty name where the source has no clip.
    EXPECT_THAT(mixer_.events(), ElementsAre(PlayEvent{Kind::Play, &source_, "second", 0.5f, 1.2f},
                                             PlayEvent{Kind::PlayOneShot, &source_, "tap", 0.25f, 1.2f},
                                             PlayEvent{Kind::PlayOneShot, &other, "tap", 1.0f, 1.0f},
                                             PlayEvent{Kind::Stop, &other, "", 1.0f, 1.0f},
                                             PlayEvent{Kind::Stop, &source_, "second", 0.5f, 1.2f}));
    mixer_.ClearEvents();
    EXPECT_TRUE(mixer_.events().empty());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClip) {
    source_.Play();
    source_.PlayOneShot(nullptr);
    EXPECT_FALSE(source_.isPlaying());
    EXPECT_TRUE(mixer_.events().empty());
}

TEST_F(AudioSourceTest, ClipOfNoSamplesIsRecordedButNeverSounds) {
    const AudioClip empty("empty", 0, 44100, 1);
    source_.setClip(&empty);
    // Looping is the hard case: a clip without length must count as ended at once, as there is
    // nothing to wrap around. Both calls are still logged.
    source_.setLoop(true);
    source_.Play();
    source_.PlayOneShot(&empty);
    EXPECT_FALSE(source_.isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source_.isPlaying());
    EXPECT_EQ(mixer_.events().size(), 2u);
}

TEST_F(AudioSourceTest, OneShotVolumeScaleBelowZeroOrNaNIsSilent) {
    source_.PlayOneShot(&tap_, -1.0f);
    source_.PlayOneShot(&tap_, std::nanf(""));
    // Unlike the source's own volume, the scale is not cut off at 1.
    source_.PlayOneShot(&tap_, 2.0f);
    ASSERT_EQ(mixer_.events().size(), 3u);
    EXPECT_EQ(mixer_.events()[0].volume, 0.0f);
    EXPECT_EQ(mixer_.events()[1].volume, 0.0f);
    EXPECT_EQ(mixer_.events()[2].volume, 2.0f);
}

struct Setting {
    float given;
    float volume;
    float pitch;

    friend void PrintTo(const Setting& c, std::ostream* os) { *os << "set to " << c.given; }
};

class AudioSourceSettingTest : public testing::TestWithParam<Setting> {};

TEST_P(AudioSourceSettingTest, VolumeAndPitchAreClampedAndNaNIsIgnored) {
    Mixer mixer;
    AudioSource source(mixer);
    // A start value inside both ranges, and other than the default of 1, shows that NaN leaves a
    // setting alone.
    source.setVolume(0.25f);
    source.setPitch(0.25f);
    source.setVolume(GetParam().given);
    source.setPitch(GetParam().given);
    EXPECT_EQ(source.volume(), GetParam().volume);
    EXPECT_EQ(source.pitch(), GetParam().pitch);
}

// Volume is clamped to 0..1 and pitch to -3..3, so 5 gives 1 and 3, and -5 gives 0 and -3.
INSTANTIATE_TEST_SUITE_P(Values, AudioSourceSettingTest,
                         testing::Values(Setting{0.5f, 0.5f, 0.5f}, Setting{1.2f, 1.0f, 1.2f},
                                         Setting{-0.5f, 0.0f, -0.5f}, Setting{5.0f, 1.0f, 3.0f},
                                         Setting{-5.0f, 0.0f, -3.0f}, Setting{std::nanf(""), 0.25f, 0.25f}));

TEST_F(AudioSourceTest, InstantiateCopiesTheSettingsNotThePlayback) {
    source_.setClip(&second_);
    source_.setVolume(0.5f);
    source_.setPitch(1.5f);
    source_.setMute(true);
    source_.setLoop(true);
    source_.Play();

    const auto copy = source_.Instantiate();
    EXPECT_EQ(copy->clip(), &second_);
    EXPECT_EQ(copy->volume(), 0.5f);
    EXPECT_EQ(copy->pitch(), 1.5f);
    EXPECT_TRUE(copy->mute());
    EXPECT_TRUE(copy->loop());
    EXPECT_FALSE(copy->isPlaying());

    copy->setLoop(false);
    copy->PlayOneShot(&tap_);
    RunFrames(5);  // a tenth of a second at pitch 1.5 ends during the fifth frame
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_TRUE(source_.isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMixer) {
    {
        AudioSource passing(mixer_);
        passing.PlayOneShot(&tap_);
    }
    // Advancing must no longer reach the destroyed source; its event stays in the log.
    RunFrames(10);
    EXPECT_EQ(mixer_.events().size(), 1u);
}

}  // namespace
