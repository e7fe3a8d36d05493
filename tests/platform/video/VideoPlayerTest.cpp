/*
 * Runs a video player frame by frame on a manual clock and checks when its clip ends, what its
 * state and position read around that moment, and which handlers hear of it. The fixture registers
 * a one-second clip, subscribes a counter and selects the clip, so a test just calls Play and runs
 * frames. Sixty frames make up the whole clip, which is where the frame counts in the tests come
 * from. The last test covers the clip registry without a player.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using video::VideoClip;
using video::VideoClipRegistry;
using video::VideoPlayer;

// A player of a one-second clip on a manual clock, counting the ends it raises.
class VideoPlayerTest : public ::testing::Test {
  protected:
    VideoPlayerTest() {
        clips.Add(VideoClip("Trailer", 1s));
        player.AddClipEndedHandler(subscriber, [this](VideoPlayer& ended) {
            EXPECT_EQ(&ended, &player);
            ++ends;
        });
        // The name is looked up here, not in Play, so the clip has to be registered first.
        player.setClip("Trailer");
    }

    // The player's initializer uses both the registry and the host, so they have to stay declared
    // above it.
    VideoClipRegistry clips;
    engine::ManualClock clock;
    engine::Host host{clock};
    VideoPlayer& player = host.CreateObject("Video").AddComponent<VideoPlayer>(clips);
    // Handlers are tied to the life of this pointer: once it is reset, those added with it fall
    // silent. The number it holds is not read.
    std::shared_ptr<int> subscriber = std::make_shared<int>(0);
    int ends = 0;
};

// Frame n begins at n / 60 s: the frame that begins one second after the play ends the clip.
TEST_F(VideoPlayerTest, TheClipEndsInTheFrameItsLengthHasPassed) {
    player.Play();
    host.runFrames(59);
    EXPECT_TRUE(player.isPlaying());
    // 59 / 60 s is 983333.3 microseconds, cut to a whole number.
    EXPECT_EQ(player.time(), 983333us);
    EXPECT_EQ(ends, 0);

    host.runFrames(1);
    EXPECT_EQ(host.time().unscaledTimeMicros(), 1'000'000);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player.state(), VideoPlayer::State::Stopped);
    EXPECT_EQ(player.time(), 0us);

    host.runFrames(120);
    EXPECT_EQ(ends, 1) << "a clip ends once";
}

TEST_F(VideoPlayerTest, TheTimeScaleDoesNotChangeTheLength) {
    // At a quarter of the speed 60 frames add just 0.25 s of scaled time, so an end after 60
    // frames shows that playback follows unscaled time.
    host.time().setTimeScale(0.25f);
    player.Play();
    host.runFrames(60);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, AnAppPauseHoldsThePlaybackUntilPlayIsCalledAgain) {
    player.Play();
    host.runFrames(30);  // half a second has played
    host.pause();
    clock.advance(5s);
    host.resume();
    // Neither the five seconds of the pause nor the frames after the resume count: the position
    // stays at 30 / 60 s.
    host.runFrames(60);
    EXPECT_EQ(player.state(), VideoPlayer::State::Paused);
    EXPECT_EQ(player.time(), 500000us);

    player.Play();
    // The 30 frames from before the pause count, so 29 more make 59 and the next one ends the
    // clip.
    host.runFrames(29);
    EXPECT_EQ(ends, 0);
    host.runFrames(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, StopRewindsAndPlayStartsOver) {
    player.Play();
    host.runFrames(40);
    player.Stop();
    EXPECT_EQ(player.time(), 0us);
    // Without the stop, 40 + 40 frames would have passed the end at 60.
    host.runFrames(40);
    EXPECT_EQ(ends, 0);

    player.Play();
    host.runFrames(59);
    EXPECT_EQ(ends, 0);
    host.runFrames(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, AHandlerMayPlayTheNextClipAtOnce) {
    clips.Add(VideoClip("Teaser", 500ms));
    std::vector<std::string> started;
    player.AddClipEndedHandler(subscriber, [&](VideoPlayer& ended) {
        ended.setClip(ended.clip() == "Trailer" ? "Teaser" : "Trailer");
        ended.Play();
        started.push_back(ended.clip());
    });
    player.Play();
    // 60 frames play the first clip and 30 the 500 ms one; the second end selects the first clip
    // again.
    host.runFrames(60 + 30);
    EXPECT_THAT(started, ElementsAre("Teaser", "Trailer"));
    EXPECT_EQ(ends, 2);
}

TEST_F(VideoPlayerTest, HandlersAddedByAHandlerHearTheNextEndOnly) {
    int lateEnds = 0;
    player.AddClipEndedHandler(subscriber, [&](VideoPlayer& ended) {
        // The fixture's counter was added earlier and runs first, so it already reads 1 at the
        // first end. At the second it reads 2 and nothing more is added.
        if (ends == 1) {
            for (int i = 0; i < 16; ++i) {  // enough to move the list while this handler runs
                ended.AddClipEndedHandler(subscriber, [&lateEnds](VideoPlayer&) { ++lateEnds; });
            }
        }
        ended.Play();
    });
    player.Play();
    host.runFrames(60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(lateEnds, 0);
    host.runFrames(60);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(lateEnds, 16);
}

TEST_F(VideoPlayerTest, AGoneSubscriberHearsNothing) {
    subscriber.reset();
    player.Play();
    host.runFrames(60);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(player.state(), VideoPlayer::State::Stopped);
}

TEST_F(VideoPlayerTest, AnUnknownClipIsLoggedAndPlaysNothing) {
    auto log = std::make_shared<logging::MemoryAppender>();
    logging::AddAppender(log);
    player.setClip("Missing");
    // Taken off before the ASSERT, which would leave the test early and the appender registered.
    logging::RemoveAppender(log);
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_THAT(log->Lines()[0], HasSubstr("No video clip named \"Missing\""));

    player.Play();
    EXPECT_FALSE(player.isPlaying());
    host.runFrames(120);
    EXPECT_EQ(ends, 0);
}

TEST(VideoClipTest, TheRegistryRejectsANegativeLengthAndASecondClipOfOneName) {
    EXPECT_THROW(VideoClip("Backwards", -1us), std::invalid_argument);
    VideoClipRegistry clips;
    const VideoClip& added = clips.Add(VideoClip("Trailer", 1s));
    EXPECT_THROW(clips.Add(VideoClip("Trailer", 2s)), std::invalid_argument);
    // The rejected second clip has not replaced the first, which is still found at its old
    // address.
    EXPECT_EQ(clips.Find("Trailer"), &added);
    EXPECT_EQ(clips.Find("Other"), nullptr);
}

}  // namespace
