/*
 * Tests the tween manager without an engine: each test calls Update with chosen time steps and
 * watches local variables through getters and setters. The manager owns the running tweens, while
 * a Tween is a handle that configures or ends one and may outlive it. The tests cover timing,
 * loops, rotation, targets that expire, and callbacks that start, kill or replace tweens during an
 * update. Tweens run in the order of their creation, which several tests with callbacks rely on.
 * Steps such as 0.25 are exact in binary, so many results are compared for equality.
 */
#include "platform/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"

namespace tween {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Not exact in binary, so sums of it carry rounding. Tests that step with it compare with a margin
// or run a frame more than the duration needs, such as 31 frames for half a second.
constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
  protected:
    // Passes the same step as scaled and unscaled time, so tweens on either clock advance alike.
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            tweens.Update(dt, dt);
        }
    }

    // A linear float tween of `value`, logging its callbacks as "<name>:update|complete|kill".
    Tween FloatTo(float& value, float end, float duration, const std::string& name = "t") {
        // The lambdas hold a reference to value, so the variable must live for as long as the
        // tween may run. No OnUpdate is set here; tests that count or log updates add their own.
        return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { log.push_back(name + ":complete"); })
            .OnKill([this, name] { log.push_back(name + ":kill"); });
    }

    Tweens tweens;
    std::vector<std::string> log;
};

// The end must be reached exactly and be final: further frames neither move the value nor call
// OnUpdate.
TEST_F(TweenTest, RunsWithTheDefaultEaseAndCompletesOnceAtTheEnd) {
    float value = 2.0f;
    int updates = 0;
    Tween tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0f).OnUpdate([&] {
        ++updates;
    });
    Frames(30);
    // OutQuad at half time is 1 - (1 - 0.5)² = 0.75, so the value is 2 + 2 * 0.75 = 3.5.
    EXPECT_NEAR(value, 2.0f + 2.0f * 0.75f, 1e-4f);  // OutQuad at half way
    EXPECT_EQ(updates, 30);
    EXPECT_TRUE(tween.IsActive());
    Frames(31);
    EXPECT_EQ(value, 4.0f);
    EXPECT_FALSE(tween.IsActive());
    const int updatesAtEnd = updates;
    Frames(5);
    EXPECT_EQ(updates, updatesAtEnd);
}

// The value changes from 0 to 6 during the delay. A start read at creation would give 5 half way,
// not 8.
TEST_F(TweenTest, TakesItsStartValueWhenItFirstRunsAfterItsDelay) {
    float value = 0.0f;
    FloatTo(value, 10.0f, 1.0f).SetDelay(0.5f);
    Frames(10);
    value = 6.0f;
    Frames(19);  // 29 frames: still waiting
    EXPECT_EQ(value, 6.0f);
    Frames(31);  // one second after the tween was created: half way from 6 to 10
    EXPECT_NEAR(value, 8.0f, 1e-3f);
}

// The end is an offset from the start read at the first update: 3 + 2 = 5, and for the vector (1,
// 2, 3) + (1, 1, -1) = (2, 3, 2).
TEST_F(TweenTest, RelativeTweensAddTheirEndToTheStartValue) {
    float value = 3.0f;
    FloatTo(value, 2.0f, 0.5f).SetRelative();
    math::Vector3 position{1.0f, 2.0f, 3.0f};
    tweens.To([&] { return position; }, [&](math::Vector3 v) { position = v; }, {1.0f, 1.0f, -1.0f}, 0.5f)
        .SetRelative();
    Frames(31);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(position, (math::Vector3{2.0f, 3.0f, 2.0f}));
}

// After a quarter of the time each component has gone a quarter of its own way: the anchor's x
// from 0 to 2 is at 0.5, and its y from 1 to -1 is also at 0.5.
TEST_F(TweenTest, VectorsAndColoursMoveComponentWise) {
    math::Vector2 anchor{0.0f, 1.0f};
    math::Color colour{1.0f, 0.0f, 0.0f, 0.0f};
    tweens.To([&] { return anchor; }, [&](math::Vector2 v) { anchor = v; }, {2.0f, -1.0f}, 1.0f)
        .SetEase(Ease::Linear);
    tweens.To([&] { return colour; }, [&](math::Color c) { colour = c; }, {0.0f, 1.0f, 0.5f, 1.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Frames(1, 0.25f);
    EXPECT_EQ(anchor, (math::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(colour, (math::Color{0.75f, 0.25f, 0.125f, 0.25f}));
}

// Euler angles in degrees. halfWay is written out by hand, so the expected path does not come from
// the code under test.
struct RotationCase {
    math::Vector3 start;
    math::Vector3 end;
    math::Vector3 halfWay;
};

class RotationTween : public TweenTest, public ::testing::WithParamInterface<RotationCase> {};

// The end is given as Euler angles while the value is a quaternion. The middle shows which way the
// tween turned, and the end alone could not.
TEST_P(RotationTween, TurnsEachAxisTheShorterWay) {
    const RotationCase& c = GetParam();
    math::Quaternion rotation = math::Quaternion::Euler(c.start);
    tweens.To([&] { return rotation; }, [&](math::Quaternion q) { rotation = q; }, c.end, 1.0f)
        .SetEase(Ease::Linear);
    Frames(1, 0.5f);
    const math::Quaternion expected = math::Quaternion::Euler(c.halfWay);
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // and its sign is irrelevant because q and -q turn alike. A margin of 1e-4 allows about 1.6
    // degrees.
    const float dot =
        rotation.x * expected.x + rotation.y * expected.y + rotation.z * expected.z + rotation.w * expected.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f);
    Frames(1, 0.5f);
    const math::Quaternion end = math::Quaternion::Euler(c.end);
    EXPECT_NEAR(std::fabs(rotation.x * end.x + rotation.y * end.y + rotation.z * end.z + rotation.w * end.w),
                1.0f, 1e-5f);
}

// Each row tells the shorter way from plain interpolation or fixes a direction. From 90 to -170
// the shorter way is 100 degrees up to 190, with 140 in the middle, where plain interpolation
// would give -40.
INSTANTIATE_TEST_SUITE_P(Table, RotationTween,
                         ::testing::Values(RotationCase{{0, 0, 350}, {0, 0, 10}, {0, 0, 0}},
                                           RotationCase{{0, 10, 0}, {0, 350, 0}, {0, 0, 0}},
                                           RotationCase{{0, 0, 0}, {0, 0, -90}, {0, 0, -45}},
                                           RotationCase{{0, 0, 90}, {0, 0, -170}, {0, 0, 140}}));

// Creating the tween changes nothing. The next update completes it even with a step of zero, and
// the three callbacks come in a fixed order.
TEST_F(TweenTest, AZeroDurationTweenCompletesOnItsNextUpdate) {
    float value = 1.0f;
    FloatTo(value, 7.0f, 0.0f).OnUpdate([this] { log.push_back("t:update"); });
    EXPECT_EQ(value, 1.0f);
    tweens.Update(0.0f, 0.0f);
    EXPECT_EQ(value, 7.0f);
    EXPECT_THAT(log, ElementsAre("t:update", "t:complete", "t:kill"));
}

// Endless loops of no length must not keep the tween alive or trap the update: it completes once,
// as soon as the two steps of 0.125 have used up the delay.
TEST_F(TweenTest, AZeroDurationTweenWithADelayCompletesWhenTheDelayIsOver) {
    float value = 1.0f;
    FloatTo(value, 7.0f, 0.0f).SetDelay(0.25f).SetLoops(-1);
    Frames(1, 0.125f);
    EXPECT_EQ(value, 1.0f);
    Frames(1, 0.125f);
    EXPECT_EQ(value, 7.0f);
    EXPECT_THAT(log, ElementsAre("t:complete", "t:kill"));
}

// Update takes scaled time first and unscaled time second. Two steps of (0, 0.25) act like a
// paused game, where only the unscaled tween and call advance; the step of (0.5, 0) then moves
// only the scaled ones.
TEST_F(TweenTest, RunsOnScaledTimeUnlessSetToIgnoreTheTimeScale) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    FloatTo(scaled, 1.0f, 1.0f);
    FloatTo(unscaled, 1.0f, 1.0f).SetUpdate(true);
    int scaledCalls = 0;
    int unscaledCalls = 0;
    tweens.DelayedCall(0.5f, [&] { ++scaledCalls; });
    // The last argument puts this call on unscaled time, as SetUpdate(true) does for the tween
    // above.
    tweens.DelayedCall(
        0.5f, [&] { ++unscaledCalls; }, true);
    for (int i = 0; i < 2; ++i) {
        tweens.Update(0.0f, 0.25f);
    }
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 0.5f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(unscaledCalls, 1);
    tweens.Update(0.5f, 0.0f);
    EXPECT_EQ(scaled, 0.5f);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(unscaledCalls, 1);
}

struct LoopCase {
    const char* name;
    // A count of -1 means endless.
    int loops;
    LoopType type;
    std::vector<float> quarterSteps;  // value after each 0.25 s step
    // Whether the tween has ended after the last listed step.
    bool completes;
};

class LoopTween : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// On a loop boundary the value stands at the end of the finished loop, not at the start of the
// next. Restart therefore shows 1 and then 0.25, while Yoyo shows 1 and then 0.75.
TEST_P(LoopTween, FollowsItsLoops) {
    const LoopCase& c = GetParam();
    float value = 0.0f;
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetLoops(c.loops, c.type);
    for (std::size_t i = 0; i < c.quarterSteps.size(); ++i) {
        Frames(1, 0.25f);
        EXPECT_EQ(value, c.quarterSteps[i]) << "after step " << i + 1;
    }
    EXPECT_EQ(tween.IsActive(), !c.completes);
    if (c.completes) {
        EXPECT_THAT(log, ElementsAre("t:complete", "t:kill"));
    } else {
        // Crossing a loop boundary does not count as completing, so an endless tween logs nothing.
        EXPECT_THAT(log, IsEmpty());
    }
}

// The finite rows stop exactly at the end of their second loop, which for Yoyo is back at 0. The
// endless rows go on past that point to show that they continue.
INSTANTIATE_TEST_SUITE_P(
    Table, LoopTween,
    ::testing::Values(
        LoopCase{
            "RestartTwice", 2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 1.0f, 0.25f, 0.5f, 0.75f, 1.0f}, true},
        LoopCase{"YoyoTwice", 2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}, true},
        LoopCase{"YoyoEndless",
                 -1,
                 LoopType::Yoyo,
                 {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f},
                 false},
        LoopCase{"RestartEndless",
                 -1,
                 LoopType::Restart,
                 {0.25f, 0.5f, 0.75f, 1.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.25f},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The setter and OnUpdate must be called together, and only when the position within the loop
// changes. The counters catch a redundant call that the value alone would hide.
TEST_F(TweenTest, OnlyAMoveWithinTheLoopSetsTheValueAndCallsOnUpdate) {
    float value = 0.0f;
    int sets = 0;
    int updates = 0;
    Tween tween = tweens
                      .To([&] { return value; },
                          [&](float v) {
                              value = v;
                              ++sets;
                          },
                          1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnUpdate([&] { ++updates; });
    // One expected count serves both counters, since each move makes one setter call and one
    // OnUpdate call. The step text tells which stage failed.
    const auto expect = [&](float expectedValue, int expectedCalls, const char* step) {
        EXPECT_EQ(value, expectedValue) << step;
        EXPECT_EQ(sets, expectedCalls) << step;
        EXPECT_EQ(updates, expectedCalls) << step;
    };
    Frames(1, 0.25f);
    expect(0.25f, 1, "first step");
    Frames(1, 0.0f);
    expect(0.25f, 1, "a step of no time");
    Frames(1, 0.25f);
    expect(0.5f, 2, "on within the loop");
    // Moves the value at once, without waiting for an update. The tween runs on afterwards, so the
    // later step of 0.75 takes it from 0.25 to its end.
    tween.Goto(0.25f, true);
    expect(0.25f, 3, "back within the loop");
    tween.Goto(0.25f, true);
    expect(0.25f, 3, "to where it stands");
    Frames(1, 0.75f);
    expect(1.0f, 4, "to the end");
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ATweenKilledByItsSetterWithinTheLoopCallsNoOnUpdate) {
    int updates = 0;
    // Declared before the tween is built so that the setter can capture the handle by reference.
    // The same pattern is used below wherever a callback acts on its own tween.
    Tween tween;
    tween = tweens
                .To([] { return 0.0f; },
                    [&](float v) {
                        if (v > 0.3f) {
                            tween.Kill();
                        }
                    },
                    1.0f, 1.0f)
                .SetEase(Ease::Linear)
                .OnUpdate([&] { ++updates; })
                .OnKill([this] { log.push_back("t:kill"); });
    // The first step sets 0.25 and calls OnUpdate. The second sets 0.5, the setter kills the
    // tween, and the update must notice this before it calls OnUpdate.
    Frames(1, 0.25f);
    Frames(1, 0.25f);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(log, ElementsAre("t:kill"));
}

// A long step has to be reduced by arithmetic and still keep track of odd and even loops, because
// that parity gives a Yoyo its direction.
TEST_F(TweenTest, AnEndlessYoyoSkipsLongStepsWithoutLosingItsDirection) {
    float value = 0.0f;
    Tween tween = FloatTo(value, 1.0f, 0.25f).SetLoops(-1, LoopType::Yoyo);
    // A float can hold this number exactly. Divided by 0.25 it gives 4000000.25 loops; the
    // finished count is even, so the tween runs forward and stands at 0.25.
    Frames(1, 1000000.0625f);  // four million loops and a quarter of one: going forward
    EXPECT_EQ(value, 0.25f);
    Frames(1, 0.25f);  // into the next loop: going backward
    EXPECT_EQ(value, 0.75f);
    EXPECT_TRUE(tween.IsActive());
}

// One way to end a tween. The function gets the manager, the handle and the target address, so
// that ends through a handle and through a target share a table.
struct EndCase {
    const char* name;
    std::function<void(Tweens&, Tween&, const void* target)> end;
    // True if the way jumps to the end value and reports completion before the kill.
    bool completes;
};

class EndingTween : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

// Both tweens are half way, at 5, when one is ended. Its value must stay at 5 or jump to 10, and a
// further step must not move it.
TEST_P(EndingTween, EndsWhereItStandsOrAtTheEnd) {
    const EndCase& c = GetParam();
    int target = 0;
    int other = 0;
    float value = 0.0f;
    float otherValue = 0.0f;
    Tween tween = FloatTo(value, 10.0f, 1.0f).SetTarget(&target);
    FloatTo(otherValue, 10.0f, 1.0f, "other").SetTarget(&other);
    Frames(1, 0.5f);
    c.end(tweens, tween, &target);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value, c.completes ? 10.0f : 5.0f);
    if (c.completes) {
        EXPECT_THAT(log, ElementsAre("t:complete", "t:kill"));
    } else {
        EXPECT_THAT(log, ElementsAre("t:kill"));
    }
    Frames(1, 0.25f);
    EXPECT_EQ(value, c.completes ? 10.0f : 5.0f);
    // The tween of the other target goes on as if nothing had happened: 0.75 of the way to 10.
    EXPECT_EQ(otherValue, 7.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndingTween,
    ::testing::Values(EndCase{"Kill", [](Tweens&, Tween& t, const void*) { t.Kill(); }, false},
                      EndCase{"KillCompleting", [](Tweens&, Tween& t, const void*) { t.Kill(true); }, true},
                      EndCase{"Complete", [](Tweens&, Tween& t, const void*) { t.Complete(); }, true},
                      EndCase{"KillTarget", [](Tweens& all, Tween&, const void* id) { all.KillTarget(id); },
                              false},
                      EndCase{"KillTargetCompleting",
                              [](Tweens& all, Tween&, const void* id) { all.KillTarget(id, true); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The third tween has no target, and a null argument must not match it: the result is 0 and not 1.
// The second kill of the same target finds nothing left.
TEST_F(TweenTest, KillTargetCountsTheTweensOfThatTargetOnly) {
    int target = 0;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    FloatTo(a, 1.0f, 1.0f).SetTarget(&target);
    FloatTo(b, 1.0f, 1.0f).SetTarget(&target);
    FloatTo(c, 1.0f, 1.0f);
    EXPECT_EQ(tweens.KillTarget(&target), 2);
    EXPECT_EQ(tweens.KillTarget(&target), 0);
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);
}

// The setters called after the first step must have no effect. Otherwise the delay or the further
// loops would keep the tween alive past its half second.
TEST_F(TweenTest, TimingSettingsAreFixedOnceTheTweenHasRun) {
    float value = 0.0f;
    Tween tween = FloatTo(value, 1.0f, 0.5f);
    Frames(1, 0.25f);
    tween.SetDelay(10.0f).SetLoops(3).SetRelative();
    Frames(1, 0.25f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

// Completing early skips the rest of the delay. The first setter only records, so value stays 2
// and the record shows a single write, of the end value. The relative tween then gives 2 + 4 = 6,
// which needs the start to be read on completion.
TEST_F(TweenTest, CompletingATweenInItsDelayTakesTheStartValueThenTheEnd) {
    float value = 2.0f;
    std::vector<float> seen;
    tweens.To([&] { return value; }, [&](float v) { seen.push_back(v); }, 6.0f, 1.0f)
        .SetDelay(5.0f)
        .Complete();
    EXPECT_THAT(seen, ElementsAre(6.0f));
    FloatTo(value, 4.0f, 1.0f).SetRelative().Complete();
    EXPECT_EQ(value, 6.0f);
}

TEST_F(TweenTest, HandlesToEndedTweensAndToAGoneManagerDoNothing) {
    float value = 0.0f;
    // Held by pointer so that the manager can be destroyed while a handle still exists.
    auto owner = std::make_unique<Tweens>();
    Tween tween =
        owner->To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).OnComplete([this] {
            log.push_back("complete");
        });
    // Copies refer to the same tween, so ending it through one is seen through the other.
    const Tween copy = tween;
    tween.Complete();
    EXPECT_FALSE(copy.IsActive());
    Tween again = copy;
    again.Complete();
    again.Kill(true);
    again.Goto(0.1f, true);
    again.Play();
    // Callbacks set on an ended tween are not kept for later: the log must not contain "late".
    again.SetDelay(1.0f).SetLoops(3).OnComplete([this] { log.push_back("late"); });
    owner->Update(1.0f, 1.0f);
    EXPECT_THAT(log, ElementsAre("complete"));

    Tween orphan = owner->To([&] { return value; }, [&](float v) { value = v; }, 3.0f, 0.5f);
    owner.reset();
    // With its manager gone the handle answers as an empty one does. The value stays at 1 and does
    // not jump to the tween's end of 3.
    orphan.Kill(true);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_EQ(orphan.Duration(), 0.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(Tween().IsActive());
}

// The target is a heap int written through a raw pointer, allocated apart from its control block
// so that it is freed on reset: a write after that fails under AddressSanitizer.
std::shared_ptr<int> NewTarget() { return std::shared_ptr<int>(new int(0)); }

// One way in which a tween can be reached after its target has expired.
struct ExpiryCase {
    const char* name;
    std::function<void(Tweens&, Tween&, const void* target)> reach;
};

class ExpiredTarget : public TweenTest, public ::testing::WithParamInterface<ExpiryCase> {};

// Each way of reaching the tween must check for expiry before it uses the getter, the setter or a
// callback. All three callbacks share a counter, so a single stray call fails the test.
TEST_P(ExpiredTarget, DropsTheTweenSilently) {
    std::shared_ptr<int> target = NewTarget();
    // Stays behind as a plain address after the reset, when the test uses it only as an
    // identifier.
    int* raw = target.get();
    int calls = 0;
    Tween tween = tweens
                      .To([raw] { return static_cast<float>(*raw); },
                          [raw](float v) { *raw = static_cast<int>(v); }, 100.0f, 1.0f)
                      .SetTarget(raw, target)
                      .OnUpdate([&] { ++calls; })
                      .OnComplete([&] { ++calls; })
                      .OnKill([&] { ++calls; });
    Frames(10);
    // Confirms that the tween was running before its target went away; otherwise the later count
    // of zero would prove nothing.
    ASSERT_GT(calls, 0);
    calls = 0;
    // Frees the int, since this is the only owning pointer. The one given to SetTarget must not
    // keep it alive.
    target.reset();
    GetParam().reach(tweens, tween, raw);
    // Longer than the rest of the tween, so a completion at its normal time would be noticed too.
    // For the "Update" row these frames are what reaches the tween.
    Frames(100);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tween.IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayToReachIt, ExpiredTarget,
    ::testing::Values(ExpiryCase{"Update", [](Tweens&, Tween&, const void*) {}},
                      ExpiryCase{"Complete", [](Tweens&, Tween& t, const void*) { t.Complete(); }},
                      ExpiryCase{"Kill", [](Tweens&, Tween& t, const void*) { t.Kill(); }},
                      ExpiryCase{"Goto", [](Tweens&, Tween& t, const void*) { t.Goto(0.9f, true); }},
                      ExpiryCase{"KillTargetCompleting",
                                 [](Tweens& all, Tween&, const void* id) { all.KillTarget(id, true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ATargetThatAlreadyExpiredIsNeverTouched) {
    // The temporary shared_ptr is gone at the end of this statement, so the weak pointer has
    // expired before it is used.
    std::weak_ptr<void> gone = std::make_shared<int>(0);
    float value = 0.0f;
    // The value itself is still alive, so a wrong write would show. With a duration of 0 the first
    // update would otherwise set it to 1.
    Tween tween = FloatTo(value, 1.0f, 0.0f).SetTarget(&value, gone);
    Frames(1);
    EXPECT_EQ(value, 0.0f);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_FALSE(tween.IsActive());
}

// The tween "a" runs first and kills "b" before its turn, so b is not set even once. OnUpdate
// calls Kill again in the next two frames, but the kill is logged once.
TEST_F(TweenTest, CallbacksMayKillTweensThatHaveNotRunYetThisUpdate) {
    float a = 0.0f;
    float b = 0.0f;
    Tween later;
    FloatTo(a, 1.0f, 1.0f, "a").OnUpdate([&] { later.Kill(); });
    later = FloatTo(b, 1.0f, 1.0f, "b");
    Frames(3);
    EXPECT_EQ(b, 0.0f);
    EXPECT_THAT(log, ElementsAre("b:kill"));
}

// The new tween must not take part in the update that created it, not even by reading its start.
// It then gets the whole of the next step: 5 + 0.5 * (6 - 5) = 5.5.
TEST_F(TweenTest, TweensStartedByACallbackFirstRunInTheNextUpdate) {
    float a = 0.0f;
    float b = 5.0f;
    int reads = 0;
    FloatTo(a, 1.0f, 0.0f, "a").OnComplete([&] {
        tweens
            .To(
                [&] {
                    ++reads;
                    return b;
                },
                [&](float v) { b = v; }, 6.0f, 1.0f)
            .SetEase(Ease::Linear);
    });
    Frames(1, 0.5f);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(b, 5.0f);
    Frames(1, 0.5f);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(b, 5.5f);
}

// The killed tween keeps the value of its first frame, while the completed one jumps to its end.
// Both end during their own update, and neither may report its end twice in the later frames.
TEST_F(TweenTest, ATweenMayKillOrCompleteItselfFromItsOwnCallback) {
    float killed = 0.0f;
    float completed = 0.0f;
    Tween self;
    self = FloatTo(killed, 1.0f, 1.0f, "k").OnUpdate([&] { self.Kill(); });
    Tween other;
    other = FloatTo(completed, 1.0f, 1.0f, "c").OnUpdate([&] { other.Complete(); });
    Frames(5);
    EXPECT_NEAR(killed, kFrame, 1e-6f);
    EXPECT_EQ(completed, 1.0f);
    EXPECT_THAT(log, ElementsAre("k:kill", "c:complete", "c:kill"));
}

// The kill reaches the calling tween and one that has not had its turn, while the manager is still
// going through its tweens. The log shows them ended in order of creation.
TEST_F(TweenTest, ACallbackMayKillEveryTweenOfItsOwnTarget) {
    int target = 0;
    float a = 0.0f;
    float b = 0.0f;
    FloatTo(a, 1.0f, 1.0f, "a").SetTarget(&target).OnUpdate([&] { tweens.KillTarget(&target); });
    FloatTo(b, 1.0f, 1.0f, "b").SetTarget(&target);
    Frames(3);
    EXPECT_EQ(b, 0.0f);
    EXPECT_THAT(log, ElementsAre("a:kill", "b:kill"));
}

TEST_F(TweenTest, UpdateCalledFromACallbackDoesNothing) {
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f).OnUpdate([&] { tweens.Update(0.25f, 0.25f); });
    Frames(1, 0.25f);
    EXPECT_EQ(value, 0.25f);
}

// Releasing an ended tween destroys its callbacks, and a captured object's destructor may then
// call back into the manager. Adding a tween at that moment has to work.
TEST_F(TweenTest, CapturesDestroyedWithAnEndedTweenMayStartTweens) {
    struct StartsOnDestruction {
        std::function<void()> start;
        ~StartsOnDestruction() { start(); }
    };
    float value = 0.0f;
    auto starter = std::make_shared<StartsOnDestruction>();
    starter->start = [&] { FloatTo(value, 1.0f, 1.0f, "late"); };
    tweens.DelayedCall(0.0f, [starter] {});
    // Leaves the delayed call's lambda as the only owner, so the destructor runs when the manager
    // releases that call.
    starter.reset();
    Frames(1, 0.25f);
    // The late tween is created during the first update and first runs in this one, which gives
    // 0.25 and not 0.5.
    Frames(1, 0.25f);
    EXPECT_EQ(value, 0.25f);
}

// Replacing the callback must not disturb the call in progress. The old one runs in the first of
// the three frames and the new one in the other two.
TEST_F(TweenTest, ACallbackMayReplaceItselfWhileItRuns) {
    float value = 0.0f;
    Tween tween;
    int first = 0;
    int second = 0;
    tween = FloatTo(value, 1.0f, 1.0f).OnUpdate([&] {
        ++first;
        tween.OnUpdate([&] { ++second; });
    });
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(TweenTest, CustomEasesGetTheirParametersAndCurvesTheProgress) {
    float custom = 0.0f;
    float curved = 0.0f;
    std::vector<float> parameters;
    // The function receives elapsed time, duration and the two extra arguments, and returns the
    // progress itself: (0.5 / 2)² = 0.0625.
    FloatTo(custom, 1.0f, 2.0f)
        .SetEase(
            [&](float t, float d, float o, float p) {
                parameters = {t, d, o, p};
                return (t / d) * (t / d);
            },
            3.0f, 0.5f);
    // The curve is read at the fraction of the duration, here 0.5 / 2 = 0.25, and not at the
    // seconds. With flat tangents at both keys it gives 3 * 0.25² - 2 * 0.25³ = 0.15625.
    FloatTo(curved, 10.0f, 2.0f)
        .SetEase(AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}));
    Frames(1, 0.5f);
    EXPECT_EQ(custom, 0.0625f);
    EXPECT_THAT(parameters, ElementsAre(0.5f, 2.0f, 3.0f, 0.5f));
    EXPECT_NEAR(curved, 1.5625f, 1e-5f);  // smoothstep at 0.25, times 10
}

// The elasticity decides whether the swing passes to the other side of the start: at 0 the scale
// must not fall below it, at 1 it must do so clearly. The bounds on the highest point apply to
// both.
TEST_F(TweenTest, APunchSwingsAroundTheStartAndReturnsToIt) {
    for (float elasticity : {0.0f, 1.0f}) {
        math::Vector3 scale{1.0f, 1.0f, 1.0f};
        float highest = 0.0f;
        float lowest = 0.0f;
        tweens
            .Punch([&] { return scale; }, [&](math::Vector3 s) { scale = s; }, {0.1f, 0.1f, 0.0f}, 0.5f, 7,
                   elasticity)
            .OnUpdate([&] {
                highest = std::max(highest, scale.x - 1.0f);
                lowest = std::min(lowest, scale.x - 1.0f);
                // Equal strengths in x and y must give equal motion, and the zero strength in z
                // must leave that axis alone.
                EXPECT_EQ(scale.x, scale.y);
                EXPECT_EQ(scale.z, 1.0f);
            });
        Frames(31);
        EXPECT_EQ(scale, (math::Vector3{1.0f, 1.0f, 1.0f}));
        EXPECT_GT(highest, 0.08f);
        EXPECT_LE(highest, 0.1f);
        if (elasticity == 0.0f) {
            EXPECT_GE(lowest, 0.0f);
        } else {
            EXPECT_LT(lowest, -0.05f);
        }
    }
}

// A small deterministic generator for the shake tests.
RandomRange Seeded(std::uint32_t seed) {
    // The state is shared so that copies of the lambda continue one sequence. It is unsigned, so
    // the multiplication wraps around in a defined way.
    auto state = std::make_shared<std::uint32_t>(seed);
    return [state](float min, float max) {
        *state = *state * 1664525u + 1013904223u;
        // The shift leaves 24 bits, which a float holds exactly, and dividing by 2^24 gives a
        // fraction from 0 to just below 1, which is then scaled to the requested range.
        return min + (max - min) * static_cast<float>(*state >> 8) / static_cast<float>(1u << 24);
    };
}

// Three shakes run side by side, each with its own generator. Equal seeds must give identical
// paths and a different seed another path, so the motion may depend on nothing but the generator
// and the arguments.
TEST_F(TweenTest, AShakeIsReproducibleStaysWithinItsStrengthAndEndsAtTheStart) {
    const math::Vector3 start{0.0f, 5.0f, 0.0f};
    const math::Vector3 strength{1.2f, 1.2f, 0.5f};
    std::vector<std::vector<math::Vector3>> paths(3);
    // Holds the current positions while the shakes run. Both vectors have their full size before
    // the loop, because the lambdas keep references into them and growth would invalidate those.
    std::vector<math::Vector3> ends(3, start);
    const std::uint32_t seeds[] = {7, 7, 8};
    for (std::size_t i = 0; i < 3; ++i) {
        math::Vector3& position = ends[i];
        tweens
            .Shake([&position] { return position; }, [&position](math::Vector3 p) { position = p; }, 0.6f,
                   strength, Seeded(seeds[i]))
            .OnUpdate([&paths, &position, i] { paths[i].push_back(position); });
    }
    // A duration of 0.6 seconds is 36 frames, and one more is added for rounding.
    Frames(37);
    EXPECT_EQ(paths[0], paths[1]);
    EXPECT_NE(paths[0], paths[2]);
    for (const math::Vector3& p : paths[0]) {
        // Each axis is held to its own strength, so z may move by 0.5 at most. The small margin is
        // for rounding in the addition and subtraction of the start.
        EXPECT_LE(std::fabs(p.x - start.x), strength.x + 1e-5f);
        EXPECT_LE(std::fabs(p.y - start.y), strength.y + 1e-5f);
        EXPECT_LE(std::fabs(p.z - start.z), strength.z + 1e-5f);
    }
    float farthest = 0.0f;
    for (const math::Vector3& p : paths[0]) {
        farthest = std::max(farthest, (p - start).magnitude());
    }
    // Guards against a shake that barely moves, which would pass the limits above.
    EXPECT_GT(farthest, 0.5f);
    for (const math::Vector3& end : ends) {
        EXPECT_EQ(end, start);
    }
}

}  // namespace
}  // namespace tween
