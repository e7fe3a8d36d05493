/*
 * Checks sequences, which place tweens, callbacks and gaps on one timeline and drive them from a
 * single clock. The fixture advances the manager frame by frame, and callbacks log their name with
 * the frame number, so the order and the moment of each event can be compared as text. Once
 * placed, a member follows its sequence: it takes its start value when its turn comes and stays
 * alive until the sequence ends or the member's own target is gone. Members must be added before
 * the sequence first runs; later additions are refused with a log line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/tween/Tweens.h"

namespace tween {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60.0f;

class SequenceTest : public ::testing::Test {
  protected:
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            // Counted before the update, so callbacks that run on the first update log frame 1.
            ++frame;
            tweens.Update(dt, dt);
        }
    }

    // A callback that logs "<name>@<frame>".
    std::function<void()> Note(const std::string& name) {
        return [this, name] { log.push_back(name + "@" + std::to_string(frame)); };
    }

    // A linear float tween that logs its completion and its end.
    Tween Linear(float& value, float end, float duration, const std::string& name) {
        return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete(Note(name + ":complete"))
            .OnKill(Note(name + ":kill"));
    }

    Tweens tweens;
    int frame = 0;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, PlacesAppendJoinInsertAndCallbacksOnOneTimeline) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    Sequence sequence = tweens.NewSequence();
    // x runs from 0 to 0.375 s and y joins it at 0. The appended callback sits at 0.375 s and z
    // runs from 0.625 to 0.875 s. The gap and the last callback follow the latest end so far, not
    // the previous Append, so the total is 0.875 + 0.0625 = 0.9375 s.
    sequence.Append(Linear(x, 1.0f, 0.375f, "x"))
        .Join(Linear(y, 1.0f, 0.125f, "y"))
        .AppendCallback(Note("append"))
        .Insert(0.625f, Linear(z, 1.0f, 0.25f, "z"))
        .InsertCallback(0.125f, Note("insert"))
        .AppendInterval(0.0625f)
        .AppendCallback(Note("end"))
        .OnComplete(Note("sequence:complete"))
        .OnKill(Note("sequence:kill"));
    EXPECT_EQ(sequence.Duration(), 0.9375f);

    while (frame < 60) {
        if (frame == 30) {
            z = 0.5f;  // z starts at 0.625 s, from the value it has then
        }
        Frames(1);
        const float t = static_cast<float>(frame) / 60.0f;
        EXPECT_NEAR(x, std::min(t / 0.375f, 1.0f), 1e-4f) << "frame " << frame;
        EXPECT_NEAR(y, std::min(t / 0.125f, 1.0f), 1e-4f) << "frame " << frame;
        const float zExpected =
            t < 0.625f ? (frame > 30 ? 0.5f : 0.0f) : 0.5f + 0.5f * std::min((t - 0.625f) / 0.25f, 1.0f);
        EXPECT_NEAR(z, zExpected, 1e-4f) << "frame " << frame;
    }
    // An event shows on the first frame at or past its time: 0.375 s is 22.5 frames, hence 23, and
    // 0.9375 s is 56.25 frames, hence 57. Finished members are kept until the sequence ends, so
    // their kill callbacks come together in the order of placement, before the sequence's own.
    EXPECT_THAT(
        log, ElementsAre("y:complete@8", "insert@8", "x:complete@23", "append@23", "z:complete@53", "end@57",
                         "sequence:complete@57", "x:kill@57", "y:kill@57", "z:kill@57", "sequence:kill@57"));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ANestedSequenceRunsItsLoopsWithinItsParent) {
    float d = 0.0f;
    Sequence inner = tweens.NewSequence();
    // One pass takes 0.25 s and two take 0.5 s, so with the gap of 0.125 s the outer sequence
    // lasts 0.625 s.
    inner.Append(Linear(d, 1.0f, 0.25f, "d")).AppendCallback(Note("inner")).SetLoops(2);
    Sequence outer = tweens.NewSequence();
    outer.AppendInterval(0.125f).Append(inner).OnComplete(Note("outer"));
    EXPECT_EQ(outer.Duration(), 0.625f);
    Frames(30);
    EXPECT_NEAR(d, 0.5f, 1e-4f);  // 0.5 s: 0.125 s into the inner sequence's second loop
    Frames(10);
    // The member completes once in each loop but is killed only once, when the outer sequence
    // ends.
    EXPECT_THAT(
        log, ElementsAre("d:complete@23", "inner@23", "d:complete@38", "inner@38", "outer@38", "d:kill@38"));
}

TEST_F(SequenceTest, CompleteRunsWhatIsLeftOfTheTimelineInOrder) {
    float a = 0.0f;
    float b = 0.0f;
    Sequence inner = tweens.NewSequence();
    inner.Append(Linear(b, 1.0f, 0.5f, "b")).InsertCallback(0.25f, Note("inner"));
    Sequence outer = tweens.NewSequence();
    outer.Append(Linear(a, 1.0f, 0.5f, "a"))
        .AppendCallback(Note("middle"))
        .Append(inner)
        .OnComplete(Note("outer"))
        .OnKill(Note("outer:kill"));
    Frames(6);
    // After 6 frames only 0.1 s has been played, so the rest of the timeline, nested sequence
    // included, has to run inside this call.
    outer.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    // In this single step the inner items take their turns by start time: b starts at 0 and runs
    // to its end before the callback at 0.25 s is reached, although b itself ends at 0.5 s.
    EXPECT_THAT(log, ElementsAre("a:complete@6", "middle@6", "b:complete@6", "inner@6", "outer@6", "a:kill@6",
                                 "b:kill@6", "outer:kill@6"));
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, KillStopsItsMembersWhereTheyStand) {
    float a = 0.0f;
    Sequence sequence = tweens.NewSequence();
    sequence.Append(Linear(a, 1.0f, 0.5f, "a")).AppendCallback(Note("late")).OnKill(Note("sequence:kill"));
    Frames(15);
    // The members are killed without being completed: the value stays halfway, and neither the
    // completion nor the late callback is logged.
    sequence.Kill();
    const float stopped = a;
    Frames(60);
    EXPECT_NEAR(stopped, 0.5f, 1e-4f);
    EXPECT_EQ(a, stopped);
    EXPECT_THAT(log, ElementsAre("a:kill@15", "sequence:kill@15"));
}

TEST_F(SequenceTest, RestartLoopsPutTheMembersBackAndRunTheCallbacksAgain) {
    float y = 0.0f;
    Sequence sequence = tweens.NewSequence();
    sequence.Append(Linear(y, 10.0f, 0.25f, "up"))
        .Append(Linear(y, 0.0f, 0.25f, "down"))
        .InsertCallback(0.0f, Note("start"))
        .SetLoops(3)
        .OnComplete(Note("sequence"));
    std::vector<float> values;
    for (int i = 0; i < 12; ++i) {
        // Steps of an eighth of a second are exact in binary, so the values can be compared
        // without a tolerance.
        Frames(1, 0.125f);
        values.push_back(y);
    }
    EXPECT_THAT(values, ElementsAre(5, 10, 5, 0, 5, 10, 5, 0, 5, 10, 5, 0));
    std::vector<std::string> starts;
    std::copy_if(log.begin(), log.end(), std::back_inserter(starts), [](const std::string& line) {
        return line.starts_with("start") || line.starts_with("sequence");
    });
    // A loop takes four steps. The step that lands exactly on its end still shows the end value,
    // and the callback at time 0 of the next loop runs one step later, on frames 5 and 9.
    EXPECT_THAT(starts, ElementsAre("start@1", "start@5", "start@9", "sequence@12"));
}

TEST_F(SequenceTest, AnEndlessYoyoSequenceSwingsBackAndForth) {
    float angle = 0.0f;
    Sequence sweep = tweens.NewSequence();
    sweep
        .Append(
            tweens.To([] { return -1.0f; }, [&](float v) { angle = v; }, 1.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Yoyo);
    // A pass takes four steps of 0.25 s. The second pass runs the timeline backwards from 1 to -1
    // instead of jumping back, and the third goes forward again.
    std::vector<float> values;
    for (int i = 0; i < 10; ++i) {
        Frames(1, 0.25f);
        values.push_back(angle);
    }
    EXPECT_THAT(values, ElementsAre(-0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f, -0.5f, -1.0f, -0.5f, 0.0f));
    EXPECT_TRUE(sweep.IsPlaying());
}

TEST_F(SequenceTest, GotoMovesAPausedSequenceBothWaysAndTakesStartValuesOnFirstUse) {
    math::Vector2 min{0.0f, 0.0f};
    math::Vector2 max{1.0f, 1.0f};
    Sequence drag = tweens.NewSequence();
    drag.Join(tweens.To([&] { return min; }, [&](math::Vector2 v) { min = v; }, {1.0f, 0.0f}, 1.0f)
                  .SetEase(Ease::Linear))
        .Join(tweens.To([&] { return max; }, [&](math::Vector2 v) { max = v; }, {2.0f, 1.0f}, 1.0f)
                  .SetEase(Ease::Linear))
        .InsertCallback(0.5f, Note("half"))
        .OnComplete(Note("complete"))
        .Pause();
    Frames(3);
    EXPECT_EQ(min, (math::Vector2{0.0f, 0.0f}));
    // No member has run yet, so this is the start value the first Goto finds: halfway from 0.5 to
    // 1 is 0.75.
    min = {0.5f, 0.0f};

    drag.Goto(0.5f);
    EXPECT_EQ(min, (math::Vector2{0.75f, 0.0f}));
    EXPECT_EQ(max, (math::Vector2{1.5f, 1.0f}));
    // Moving back uses the start values already taken: 0.5 + 0.25 * 0.5 = 0.625.
    drag.Goto(0.25f);
    EXPECT_EQ(min, (math::Vector2{0.625f, 0.0f}));
    EXPECT_EQ(max, (math::Vector2{1.25f, 1.0f}));
    drag.Goto(0.75f);
    drag.Goto(0.25f);
    // A time past the end is cut to the end. The sequence then stands at its last values but stays
    // paused and alive, and does not complete.
    drag.Goto(3.0f);
    EXPECT_EQ(min, (math::Vector2{1.0f, 0.0f}));
    EXPECT_EQ(max, (math::Vector2{2.0f, 1.0f}));
    Frames(5);
    EXPECT_TRUE(drag.IsActive());
    EXPECT_FALSE(drag.IsPlaying());
    // The first move lands on 0.5 s and the second leaves it, which together log one "half"; the
    // three moves after that cross it once each, backwards as well as forwards.
    EXPECT_THAT(log, ElementsAre("half@3", "half@3", "half@3", "half@3"));

    // The second argument sets the sequence playing from there. Goto itself does not complete it
    // even at the end; the next update does.
    drag.Goto(1.0f, true);
    EXPECT_TRUE(drag.IsPlaying());
    Frames(1);
    EXPECT_THAT(log, ElementsAre("half@3", "half@3", "half@3", "half@3", "complete@9"));
    EXPECT_FALSE(drag.IsActive());
}

TEST_F(SequenceTest, RejectsMembersOnceStartedAndMembersThatCannotJoin) {
    auto appender = std::make_shared<logging::MemoryAppender>();
    logging::AddAppender(appender);
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    Sequence started = tweens.NewSequence();
    started.Append(Linear(a, 1.0f, 0.5f, "a"));
    Tween ran = Linear(c, 1.0f, 0.5f, "c");
    Frames(1);
    // After its first update a sequence refuses members, gaps and callbacks alike, so its duration
    // stays 0.5 s.
    started.Append(Linear(b, 1.0f, 0.5f, "b")).AppendInterval(1.0f).AppendCallback(Note("never"));
    EXPECT_EQ(started.Duration(), 0.5f);

    Sequence fresh = tweens.NewSequence();
    // A tween that has already run on its own cannot become a member.
    fresh.Append(ran);
    Tween member = Linear(d, 1.0f, 0.5f, "d");
    Sequence owner = tweens.NewSequence();
    owner.Append(member);
    // Both are refused: the tween already belongs to another sequence, and a sequence cannot
    // contain itself.
    fresh.Append(member).Append(fresh);
    EXPECT_EQ(fresh.Duration(), 0.0f);
    EXPECT_EQ(owner.Duration(), 0.5f);

    Frames(1);
    EXPECT_NEAR(b, kFrame / 0.5f, 1e-6f);  // a rejected tween runs on its own
    // This tween ran in both frames, since the refused Append did not stop or reset it.
    EXPECT_NEAR(c, 2.0f * kFrame / 0.5f, 1e-6f);
    logging::RemoveAppender(appender);
    const auto lines = appender->Lines();
    // One line for each refusal: three on the started sequence and three on the fresh one.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("tween.Sequence") != std::string::npos; }),
              6);
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceEndsTheStepAtOnce) {
    float a = 0.0f;
    Sequence sequence = tweens.NewSequence();
    sequence
        .InsertCallback(0.1125f,
                        [&] {
                            log.push_back("first");
                            sequence.Kill();
                        })
        .InsertCallback(0.1125f, Note("second"))
        .Insert(0.1125f, Linear(a, 1.0f, 0.5f, "a"))
        .OnKill(Note("sequence:kill"));
    Frames(10);
    EXPECT_EQ(a, 0.0f);
    EXPECT_THAT(log, ElementsAre("first", "a:kill@7", "sequence:kill@7"));
}

TEST_F(SequenceTest, AZeroDurationSequenceCompletesOnItsNextUpdate) {
    float a = 0.0f;
    float b = 0.0f;
    Sequence sequence = tweens.NewSequence();
    sequence.Join(Linear(a, 1.0f, 0.0f, "a"))
        .Join(Linear(b, 1.0f, 0.0f, "b"))
        .AppendCallback(Note("callback"))
        .OnComplete(Note("sequence"));
    // Even an update that adds no time has to run items at time 0 and complete the sequence.
    tweens.Update(0.0f, 0.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_THAT(
        log, ElementsAre("a:complete@0", "b:complete@0", "callback@0", "sequence@0", "a:kill@0", "b:kill@0"));
}

TEST_F(SequenceTest, JoinFollowsThePreviousPlacementAndMembersKeepTheirDelayAndLoops) {
    float v = 0.0f;
    Sequence sequence = tweens.NewSequence();
    sequence.Append(Linear(v, 1.0f, 0.5f, "1"));
    EXPECT_EQ(sequence.Duration(), 0.5f);
    // Joins at 0, where the previous tween was placed, and ends within it, so the duration does
    // not grow.
    sequence.Join(Linear(v, 1.0f, 0.25f, "2"));
    EXPECT_EQ(sequence.Duration(), 0.5f);
    sequence.Insert(1.0f, Linear(v, 1.0f, 0.25f, "3"));
    EXPECT_EQ(sequence.Duration(), 1.25f);
    // Starts at 1.25 s, the end of the inserted tween, and becomes the placement that the next
    // Join follows.
    sequence.AppendInterval(0.25f);
    EXPECT_EQ(sequence.Duration(), 1.5f);
    sequence.Join(Linear(v, 1.0f, 0.5f, "4"));  // at the interval's start, 1.25 s
    EXPECT_EQ(sequence.Duration(), 1.75f);
    // The delay counts once and the loops follow it: 0.125 + 2 * 0.25 = 0.625 s from 1.75 s on.
    sequence.Append(Linear(v, 1.0f, 0.25f, "5").SetDelay(0.125f).SetLoops(2));
    EXPECT_EQ(sequence.Duration(), 2.375f);
    sequence.Append(Linear(v, 1.0f, 0.25f, "6").SetLoops(-1));  // endless counts as one loop
    EXPECT_EQ(sequence.Duration(), 2.625f);
}

TEST_F(SequenceTest, WaitsForItsDelayAndRunsItsMembersOnItsOwnClock) {
    float a = 0.0f;
    Sequence sequence = tweens.NewSequence();
    // The flag makes the sequence count the second argument of Update. The member's opposite
    // setting no longer matters once it is inside, since the sequence's clock moves it.
    sequence.Append(Linear(a, 1.0f, 0.5f, "a").SetUpdate(false)).SetDelay(0.25f).SetUpdate(true);
    tweens.Update(1.0f, 0.125f);
    tweens.Update(1.0f, 0.125f);
    // Two updates of 0.125 s have only used up the delay. On the other clock the first update
    // alone would have run past the end.
    EXPECT_EQ(a, 0.0f);
    tweens.Update(1.0f, 0.125f);
    tweens.Update(1.0f, 0.125f);
    // Another 0.25 s is half of the member's 0.5 s.
    EXPECT_EQ(a, 0.5f);
}

// The member's target is freed on reset (it is not allocated with its control block), so a
// write after that fails under AddressSanitizer.
TEST_F(SequenceTest, MembersAndSequencesWhoseTargetIsGoneStaySilent) {
    std::shared_ptr<int> target(new int(0));
    // The tween's getter and setter use this bare pointer without checking it. The owner given to
    // SetTarget lets the tween notice that the object is gone, and must not keep it alive.
    int* raw = target.get();
    float other = 0.0f;
    Sequence sequence = tweens.NewSequence();
    sequence
        .Insert(0.0f, tweens
                          .To([raw] { return static_cast<float>(*raw); },
                              [raw](float v) { *raw = static_cast<int>(v); }, 100.0f, 0.5f)
                          .SetTarget(raw, target)
                          .OnComplete(Note("gone:complete"))
                          .OnKill(Note("gone:kill")))
        .InsertCallback(0.25f, [&] { target.reset(); })
        .Insert(0.0f, Linear(other, 1.0f, 1.0125f, "other"))
        .OnComplete(Note("sequence"));
    auto own = std::make_shared<int>(0);
    Sequence owned = tweens.NewSequence();
    // With a target on the sequence itself, losing that target ends the whole sequence: it is
    // released after frame 20, before the callback at 0.5 s is due.
    owned.AppendInterval(0.5f).AppendCallback(Note("owned")).SetTarget(own.get(), own);
    Frames(20);
    own.reset();
    Frames(50);
    EXPECT_EQ(other, 1.0f);
    // The lost member logs neither completion nor kill, and the sequence still runs to its full
    // 1.0125 s, which is 60.75 frames, hence frame 61.
    EXPECT_THAT(log, ElementsAre("other:complete@61", "sequence@61", "other:kill@61"));
    EXPECT_FALSE(owned.IsActive());
}

TEST_F(SequenceTest, AFinishedMemberDropsOutSilentlyOnceItsTargetIsGone) {
    auto target = std::make_shared<int>(0);
    float done = 0.0f;
    float longer = 0.0f;
    Tween finished = Linear(done, 1.0f, 0.125f, "finished").SetTarget(target.get(), target);
    Sequence sequence = tweens.NewSequence();
    sequence.Append(finished).Join(Linear(longer, 1.0f, 0.5f, "longer"));
    Frames(12);
    // Its 0.125 s ended on frame 8, yet as a member it stays active while the sequence plays on.
    EXPECT_TRUE(finished.IsActive());
    target.reset();
    // The loss of a target is noticed on the next update, even for a member that has nothing left
    // to do.
    Frames(1);
    EXPECT_FALSE(finished.IsActive());
    EXPECT_TRUE(sequence.IsActive());
    Frames(30);
    EXPECT_EQ(done, 1.0f);
    EXPECT_EQ(longer, 1.0f);
    // There is no kill line for the dropped member, and the longer one still completes on time at
    // 0.5 s, frame 30.
    EXPECT_THAT(log, ElementsAre("finished:complete@8", "longer:complete@30", "longer:kill@30"));
}

}  // namespace
}  // namespace tween
