/*
 * Checks that restarting a tween looks the same as killing it and making a new one. Play runs one
 * small scene in either way and records each frame's value and callbacks; the table test then
 * compares the two records. The cases differ in when the restart is asked for and in whether it
 * comes from outside an update or from a tween that runs before or after the sequence. The
 * remaining tests cover restarts that must be ignored, and what a restart keeps: the delay, the
 * target and the kill callback.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/tween/Tweens.h"

namespace tween {
namespace {

using ::testing::ElementsAre;

constexpr float kFrame = 1.0f / 60.0f;

enum class Again { Rebuild, Restart };

struct RestartCase {
    const char* name;
    bool fromCallback;         // asked for again from a driver tween's update, else between updates
    bool driverFirst;          // the driver is made before the sequence
    float delay;               // the sequence's
    std::vector<int> frames;   // on which the sequence is asked for again
    int replaceDriverAt = -1;  // the driver is killed and made anew (after the sequence) then
    int nudgeAt = -1;          // the value is set from outside then, so that start values differ
};

void PrintTo(const RestartCase& test, std::ostream* out) { *out << test.name; }

// A punch-like sequence on one value (up, a callback, back down), asked for again on chosen
// frames either by killing it and making a new one or by restarting it. Returns what every frame
// shows: the exact value and the callbacks run.
std::vector<std::string> Play(const RestartCase& test, Again again, int frames) {
    Tweens tweens;
    float value = 1.0f;
    int frame = 0;
    std::vector<std::string> trace;
    // The frame is captured by reference, so a note shows the frame on which the callback runs,
    // not the one on which it was made.
    const auto note = [&](const char* what) {
        return [&trace, &frame, what] { trace.push_back(std::string(what) + "@" + std::to_string(frame)); };
    };
    const auto to = [&](float end, float duration) {
        return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    };
    Sequence sequence;
    // There is no kill note here: killing runs that callback and restarting does not, so the two
    // records could never match.
    const auto makeSequence = [&] {
        sequence = tweens.NewSequence();
        sequence.Append(to(2.0f, 0.2f).OnComplete(note("up")))
            .AppendCallback(note("top"))
            .Append(to(1.0f, 0.1f))
            .SetDelay(test.delay)
            .OnComplete(note("complete"));
    };
    const auto asked = [&] { return std::find(test.frames.begin(), test.frames.end(), frame) != test.frames.end(); };
    const auto askAgain = [&] {
        if (again == Again::Restart) {
            tweens.Restart(sequence);
        } else {
            // Kill comes first, because makeSequence overwrites the only handle to the old
            // sequence, which would otherwise keep moving the same value.
            sequence.Kill();
            makeSequence();
        }
    };
    Tween driver;
    // The driver's setter serves as a hook inside Update. Lasting 10 s against the 0.75 s that are
    // played, it does not end on its own. Whether it was made before or after the sequence decides
    // if the request comes before or after the sequence's own turn in that frame.
    const auto makeDriver = [&] {
        driver = tweens.To([] { return 0.0f; },
                           [&](float) {
                               if (test.fromCallback && asked()) {
                                   askAgain();
                               }
                           },
                           1.0f, 10.0f);
    };
    if (test.driverFirst) {
        makeDriver();
        makeSequence();
    } else {
        makeSequence();
        makeDriver();
    }
    // The loop counts in the variable that the callbacks and asked() refer to, so it must be set
    // before Update runs them.
    for (frame = 1; frame <= frames; ++frame) {
        if (!test.fromCallback && asked()) {
            askAgain();
        }
        // With the driver remade on frame 8, the request on frame 10 comes from a tween younger
        // than the sequence. A new sequence would then come after that driver, so a restarted one
        // has to move behind it too.
        if (frame == test.replaceDriverAt) {
            driver.Kill();
            makeDriver();
        }
        if (frame == test.nudgeAt) {
            // In the InItsDelay case the sequence is still waiting on frame 5, so this value
            // stands until the run begins and becomes its start value.
            value = 5.0f;
        }
        tweens.Update(kFrame, kFrame);
        char shown[32];
        // Hexadecimal output keeps every bit of the value, so a difference in the last place
        // counts as a mismatch.
        std::snprintf(shown, sizeof shown, "%a", static_cast<double>(value));
        trace.emplace_back(shown);
    }
    return trace;
}

class RestartedSequence : public ::testing::TestWithParam<RestartCase> {};

TEST_P(RestartedSequence, ShowsFrameByFrameWhatANewSequenceWouldShow) {
    constexpr int kFrames = 45;
    const std::vector<std::string> restarted = Play(GetParam(), Again::Restart, kFrames);
    EXPECT_EQ(restarted, Play(GetParam(), Again::Rebuild, kFrames));
    // The same scene without requests must look different, or the comparison above would also pass
    // for a Restart that does nothing.
    RestartCase never = GetParam();
    never.frames.clear();
    EXPECT_NE(restarted, Play(never, Again::Restart, kFrames));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RestartedSequence,
    ::testing::Values(RestartCase{"BetweenUpdates", false, true, 0.0f, {5, 9, 10, 25}, -1, 7},
                      RestartCase{"FromAnEarlierTween", true, true, 0.0f, {5, 6, 7, 20}, -1, 12},
                      RestartCase{"FromALaterTween", true, false, 0.0f, {3, 4, 15, 16}, -1, 9},
                      RestartCase{"FromATweenMadeAfterIt", true, true, 0.0f, {6, 10, 11, 12}, 8, -1},
                      RestartCase{"InItsDelay", true, true, 0.1f, {3, 8, 9, 14}, -1, 5},
                      RestartCase{"AfterItsSecondMemberBegan", true, true, 0.0f, {16, 30}, -1, 20}),
    [](const ::testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

class RestartTest : public ::testing::Test {
  protected:
    // The tween keeps a reference to the value, so the variable must outlive the updates that move
    // it.
    Tween FloatTo(float& value, float end, float duration) {
        return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    Tweens tweens;
};

TEST_F(RestartTest, APausedTweenPlaysAgainFromItsStartAfterItsDelay) {
    float value = 0.0f;
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetDelay(0.25f);
    tweens.Update(0.5f, 0.5f);
    tween.Pause();
    value = 2.0f;
    // Restarting also lifts the pause. The next 0.25 s are spent on the delay again, and the 0.5 s
    // after that go half of the way from 2 to 1.
    tweens.Restart(tween);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(value, 2.0f);  // nothing applied until it runs
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(value, 2.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(value, 1.5f);  // from the value it found
}

TEST_F(RestartTest, IsIgnoredForEndedTweensMembersOtherManagersAndAMovingTween) {
    float ended = 0.0f;
    Tween done = FloatTo(ended, 1.0f, 0.25f);
    tweens.Update(0.5f, 0.5f);
    tweens.Restart(done);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FALSE(done.IsActive());

    float member = 0.0f;
    Tween nested = FloatTo(member, 1.0f, 1.0f);
    tweens.NewSequence().Append(nested);
    tweens.Update(0.5f, 0.5f);
    tweens.Restart(nested);
    tweens.Update(0.25f, 0.25f);
    // The member has simply run for 0.75 s. A restart at 0.5 would have gone a quarter of the
    // remaining way and shown 0.625.
    EXPECT_EQ(member, 0.75f);

    Tweens other;
    float foreign = 0.0f;
    Tween elsewhere = other.To([&] { return foreign; }, [&](float v) { foreign = v; }, 1.0f, 1.0f)
                          .SetEase(Ease::Linear);
    other.Update(0.5f, 0.5f);
    // The tween belongs to the other manager, so this one must leave it alone.
    tweens.Restart(elsewhere);
    other.Update(0.25f, 0.25f);
    EXPECT_EQ(foreign, 0.75f);

    float self = 0.0f;
    Tween moving;
    // The callback runs while the tween is being moved, and needs the handle declared beforehand
    // to refer to it. If the restart took effect, the second update would start from 0.25 and end
    // at 0.4375 instead of 0.5.
    moving = FloatTo(self, 1.0f, 1.0f).OnUpdate([&] { tweens.Restart(moving); });
    tweens.Update(0.25f, 0.25f);
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(self, 0.5f);
}

TEST_F(RestartTest, KillTargetAndLaterTweensStillFindARestartedTween) {
    int target = 0;
    float value = 0.0f;
    std::vector<std::string> log;
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetTarget(&target).OnKill([&] { log.push_back("kill"); });
    // Restarting twice before the first update must leave a single entry for the tween, still
    // linked to its target: KillTarget counts 1 below and the kill callback runs once.
    tweens.Restart(tween);
    tweens.Restart(tween);
    float later = 0.0f;
    FloatTo(later, 1.0f, 1.0f);
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(value, 0.25f);
    EXPECT_EQ(later, 0.25f);
    EXPECT_EQ(tweens.KillTarget(&target), 1);
    EXPECT_THAT(log, ElementsAre("kill"));
    // Ending the restarted tween must not disturb the one made after it, which goes on to 0.5.
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(later, 0.5f);
}

}  // namespace
}  // namespace tween
