/*
 * Checks the order of work inside a host's frame and the host's own life: pausing, quitting,
 * reporting exceptions, runUntil, and the rule that one host exists at a time. Most tests attach
 * recorders, run frames and compare the shared log, so a change in the frame's order shows up as a
 * changed sequence. The lifetime tests make their own hosts without the fixture, whose host would
 * already be the current one.
 */
#include <stdexcept>

#include "tests/platform/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HostTest : public EngineTest {};

// Puts a logging hook into the steps of one frame; the digit at the start of an entry gives the
// place of its step.
TEST_F(HostTest, FrameRunsItsStepsInOrder) {
    host.scenes().Register(1, "Level", [](Scene&) {});
    // One load frame lets the load finish within the single frame run below.
    host.scenes().setLoadFrames(1);
    host.scenes().LoadSceneAsync(1, LoadSceneMode::Additive)->OnCompleted([this](AsyncOperation&) {
        log.push_back("5 scene loaded");
    });
    Record(Create("a"), "a",
           {{"Update", [this](Recorder&) {
                 log.push_back(host.input().pointerWentDown() ? "2 update after input" : "2 no input");
             }}});
    Record(Create("doomed"), "doomed");
    // `doomed` was created last, so it is the last root. Destruction is deferred, so it still
    // starts and updates in this frame.
    host.Destroy(*host.scenes().activeScene().GetRootObjects().back());
    // The log is a parameter because a coroutine keeps its parameters in its own frame. Captures
    // stay in the lambda object, which would then have to outlive the task.
    auto task = [](Log& log) -> Task {
        co_await NextFrame{};
        log.push_back("3 task");
    };
    host.tasks().Start(task(log));
    host.setTweenUpdater([this](float, float) { log.push_back("4 tweens"); });
    host.setEndOfFrameHook([this] { log.push_back("7 save"); });
    host.input().QueuePointerDown({1, 1});
    // Drops the Awake and OnEnable entries, which were written as soon as the recorders were
    // added.
    log.clear();

    host.runFrames(1);

    EXPECT_THAT(log, ElementsAre("a.Start", "doomed.Start", "a.Update", "2 update after input",
                                 "doomed.Update", "3 task", "4 tweens", "5 scene loaded", "doomed.OnDisable",
                                 "doomed.OnDestroy", "7 save"));
}

TEST_F(HostTest, TweenUpdaterGetsScaledAndUnscaledDelta) {
    std::vector<std::pair<float, float>> deltas;
    host.setTweenUpdater([&](float scaled, float unscaled) { deltas.emplace_back(scaled, unscaled); });
    host.time().setTimeScale(0.5f);
    host.runFrames(1);
    ASSERT_EQ(deltas.size(), 1u);
    // One frame is 0.016666 s; the scale of 0.5 halves the first argument and leaves the second
    // alone.
    EXPECT_FLOAT_EQ(deltas[0].first, 0.008333f);
    EXPECT_FLOAT_EQ(deltas[0].second, 0.016666f);
}

TEST_F(HostTest, PauseResumeAndQuitReachLiveBehavioursInOrder) {
    Record(Create("a"), "a");
    // Disabled after its Awake, so it misses the pause and quit callbacks and has no OnDisable
    // left to get, yet it still receives OnDestroy.
    Record(Create("off"), "off").setEnabled(false);
    Record(Create("b"), "b");
    host.runFrames(1);
    log.clear();

    host.pause();
    // Repeating pause, resume or quit must not send the callbacks again.
    host.pause();
    host.runFrames(5);
    EXPECT_EQ(host.time().frameCount(), 1);
    host.resume();
    host.resume();
    host.quit();
    host.quit();
    host.runFrames(5);

    // Quitting disables and destroys one object before it moves to the next, unlike the
    // destruction of a parent with children, where the disables all come first.
    EXPECT_THAT(log, ElementsAre("a.OnApplicationPause(true)", "b.OnApplicationPause(true)",
                                 "a.OnApplicationPause(false)", "b.OnApplicationPause(false)",
                                 "a.OnApplicationQuit", "b.OnApplicationQuit", "a.OnDisable", "a.OnDestroy",
                                 "off.OnDestroy", "b.OnDisable", "b.OnDestroy"));
    EXPECT_FALSE(host.application().isPlaying());
    EXPECT_EQ(host.time().frameCount(), 1);
}

TEST_F(HostTest, QuitDuringAFrameTakesEffectAfterTheEndOfFrameHook) {
    // The request waits for the frame to end: "b" still updates and the hook still saves, and the
    // two remaining frames do not run.
    Record(Create("a"), "a", {{"Update", [this](Recorder&) { host.quit(); }}});
    Record(Create("b"), "b");
    host.setEndOfFrameHook([this] { log.push_back("save"); });
    host.runFrames(3);
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                 "a.Update", "b.Update", "save", "a.OnApplicationQuit", "b.OnApplicationQuit",
                                 "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"));
    EXPECT_EQ(host.time().frameCount(), 1);
}

TEST_F(HostTest, EveryExceptionThatEscapesACallbackIsReportedWithIt) {
    const auto fail = [](Recorder&) { throw std::runtime_error("broken"); };
    Record(Create("a"), "a", {{"Start", fail}, {"OnApplicationQuit", fail}});
    Record(Create("b"), "b", {{"Update", fail}});
    host.setEndOfFrameHook([] { throw std::runtime_error("disk"); });
    EXPECT_EQ(host.console().reportedExceptions(), 0);
    EXPECT_EQ(host.console().firstReportedException(), "");

    host.runFrames(2);
    host.quit();

    // One from Start, two from the updates of "b", two from the hook and one from quitting make 6.
    // The failed Start is not tried again in the second frame.
    EXPECT_EQ(host.console().reportedExceptions(), 6);
    EXPECT_EQ(host.console().firstReportedException(), "Exception in Start: broken");
    EXPECT_THAT(Errors(), ElementsAre("Exception in Start: broken", "Exception in Update: broken",
                                      "Exception in end-of-frame hook: disk", "Exception in Update: broken",
                                      "Exception in end-of-frame hook: disk",
                                      "Exception in OnApplicationQuit: broken"));
}

TEST_F(HostTest, RunUntilReportsWhetherTheConditionHeld) {
    EXPECT_TRUE(host.runUntil([this] { return host.time().frameCount() == 10; }, 20));
    EXPECT_EQ(host.time().frameCount(), 10);
    EXPECT_FALSE(host.runUntil([] { return false; }, 5));
    EXPECT_EQ(host.time().frameCount(), 15);
    // The condition is tested even when no frames are allowed.
    EXPECT_TRUE(host.runUntil([] { return true; }, 0));
}

// The nested call is refused with an error, once for each of the two outer frames, and adds no
// frames of its own.
TEST_F(HostTest, FramesCannotBeRunFromInsideAFrame) {
    Record(Create("a"), "a", {{"Update", [this](Recorder&) { host.runFrames(1); }}});
    host.runFrames(2);
    EXPECT_EQ(host.time().frameCount(), 2);
    EXPECT_EQ(Errors().size(), 2u);
}

TEST(HostLifetimeTest, OneHostAtATimeIsCurrentWhileItLives) {
    ManualClock clock;
    EXPECT_EQ(Host::current(), nullptr);
    {
        Host host(clock);
        EXPECT_EQ(Host::current(), &host);
        // The failed construction must leave the first host as the current one.
        EXPECT_THROW(Host second(clock), std::logic_error);
        EXPECT_EQ(Host::current(), &host);
    }
    EXPECT_EQ(Host::current(), nullptr);
    Host next(clock);
    EXPECT_EQ(Host::current(), &next);
}

TEST(HostLifetimeTest, DestroyingTheHostRunsNoCallbacks) {
    // Declared outside the block because the recorder holds a reference to it until the host is
    // gone.
    Log log;
    ManualClock clock;
    {
        Host host(clock);
        host.CreateObject("a").AddComponent<Recorder>(log, "a");
        host.runFrames(1);
        log.clear();
    }
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace engine::testing
