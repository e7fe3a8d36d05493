/*
 * Checks how coroutine tasks are started, suspended, resumed and ended by the host. Start runs a
 * task at once up to its first wait; after that runFrames resumes it when the wait is over. Tests
 * record the frame number of each resumption, starting from frame 0 before any frame has run, and
 * use the task count to see whether a task is still held. Destroyed owners and exceptions end a
 * task early.
 */
#include <stdexcept>

#include "tests/platform/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TaskTest : public EngineTest {
  public:
    // Records the frame in which it resumes after each wait.
    template <class Wait>
    Task WaitThenRecord(Wait wait, std::vector<int>& resumedAt) {
        // The wait is a by-value parameter and lives in the coroutine frame, but resumedAt is a
        // reference and must outlive the task.
        co_await std::move(wait);
        resumedAt.push_back(host.time().frameCount());
    }
};

TEST_F(TaskTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    // The log and clock are parameters because a coroutine lambda's captures stay in the lambda
    // object and are not copied into the coroutine frame.
    auto steps = [](Log& log, const Time& time) -> Task {
        log.push_back("start " + std::to_string(time.frameCount()));
        co_await NextFrame{};
        log.push_back("resume " + std::to_string(time.frameCount()));
        co_await NextFrame{};
        log.push_back("resume " + std::to_string(time.frameCount()));
    };
    host.tasks().Start(steps(log, host.time()));
    EXPECT_THAT(log, ElementsAre("start 0"));
    host.runFrames(3);
    EXPECT_THAT(log, ElementsAre("start 0", "resume 1", "resume 2"));
    EXPECT_EQ(host.tasks().count(), 0u);
}

TEST_F(TaskTest, NextFrameFromAnUpdateWaitsForTheFollowingFrame) {
    std::vector<int> resumedAt;
    Record(Create("a"), "a",
           {{"Start", [&](Recorder& r) { r.StartCoroutine(WaitThenRecord(NextFrame{}, resumedAt)); }}});
    host.runFrames(3);
    // Start runs in frame 1, after that frame's tasks have been resumed, so the wait ends in frame
    // 2.
    EXPECT_THAT(resumedAt, ElementsAre(2));
}

// The start function hides the type of the wait, so scaled and real-time waits fit in one table.
struct SecondsCase {
    const char* name;
    float timeScale;
    std::function<Task(TaskTest&, std::vector<int>&)> start;
    int expectedFrame;
    friend void PrintTo(const SecondsCase& c, std::ostream* os) { *os << c.name; }
};

class WaitForSecondsTest : public TaskTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitForSecondsTest, ResumesInTheFirstFrameAtOrPastTheDeadline) {
    host.time().setTimeScale(GetParam().timeScale);
    std::vector<int> resumedAt;
    host.tasks().Start(GetParam().start(*this, resumedAt));
    // Longer than the slowest case, which needs 120 frames; the single expected element also shows
    // that the task resumes once.
    host.runFrames(200);
    EXPECT_THAT(resumedAt, ElementsAre(GetParam().expectedFrame));
}

// The frame numbers follow from 60 frames to a real second. At half speed a frame adds half as
// much scaled time, so one scaled second takes 120 frames and one real second still 60. Zero or
// negative waits cost one frame.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitForSecondsTest,
    ::testing::Values(
        SecondsCase{"OneSecond", 1.0f,
                    [](TaskTest& t, auto& r) { return t.WaitThenRecord(WaitForSeconds{1.0f}, r); }, 60},
        SecondsCase{"OneScaledSecondAtHalfSpeed", 0.5f,
                    [](TaskTest& t, auto& r) { return t.WaitThenRecord(WaitForSeconds{1.0f}, r); }, 120},
        SecondsCase{"OneRealSecondAtHalfSpeed", 0.5f,
                    [](TaskTest& t, auto& r) { return t.WaitThenRecord(WaitForSecondsRealtime{1.0f}, r); },
                    60},
        SecondsCase{"ZeroSecondsIsOneFrame", 1.0f,
                    [](TaskTest& t, auto& r) { return t.WaitThenRecord(WaitForSeconds{0.0f}, r); }, 1},
        SecondsCase{"NegativeSecondsIsOneFrame", 1.0f,
                    [](TaskTest& t, auto& r) { return t.WaitThenRecord(WaitForSeconds{-3.0f}, r); }, 1},
        SecondsCase{"ScaledTimeStoppedStillCountsRealSeconds", 0.0f,
                    [](TaskTest& t, auto& r) { return t.WaitThenRecord(WaitForSecondsRealtime{0.5f}, r); },
                    30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTest, ScaledWaitNeverEndsWhileTimeIsStopped) {
    host.time().setTimeScale(0.0f);
    std::vector<int> resumedAt;
    host.tasks().Start(WaitThenRecord(WaitForSeconds{0.1f}, resumedAt));
    // At normal speed 0.1 seconds would pass within these frames; at scale 0 the deadline is never
    // reached and the task stays counted.
    host.runFrames(100);
    EXPECT_THAT(resumedAt, IsEmpty());
    EXPECT_EQ(host.tasks().count(), 1u);
}

TEST_F(TaskTest, AwaitingAnOperationResumesTheFrameAfterItCompletes) {
    auto operation = std::make_shared<AsyncOperation>();
    std::vector<int> resumedAt;
    host.tasks().Start(WaitThenRecord(operation, resumedAt));
    host.runFrames(3);
    // Completing between frames does not resume the task on the spot; it continues in frame 4.
    operation->Complete();
    EXPECT_THAT(resumedAt, IsEmpty());
    host.runFrames(1);
    EXPECT_THAT(resumedAt, ElementsAre(4));

    std::vector<int> afterNull;
    // A null operation acts as a wait of one frame.
    host.tasks().Start(WaitThenRecord(std::shared_ptr<AsyncOperation>(), afterNull));
    host.runFrames(1);
    EXPECT_THAT(afterNull, ElementsAre(5));
}

TEST_F(TaskTest, WaitUntilChecksItsConditionEveryFrame) {
    int checks = 0;
    std::vector<int> resumedAt;
    host.tasks().Start(WaitThenRecord(WaitUntil{[&] { return ++checks == 4; }}, resumedAt));
    host.runFrames(6);
    // The check runs once a frame from frame 1 and stops after it has returned true, so frames 5
    // and 6 add nothing.
    EXPECT_EQ(checks, 4);
    EXPECT_THAT(resumedAt, ElementsAre(4));
}

// Counts frames until its owner goes; `alive` is cleared when the coroutine frame is destroyed.
struct Guard {
    bool& alive;
    ~Guard() { alive = false; }
};

Task CountFrames(int& frames, bool& alive) {
    alive = true;
    // The loop has no exit, so this destructor runs when the suspended coroutine is destroyed from
    // outside.
    const Guard guard{alive};
    for (;;) {
        co_await NextFrame{};
        ++frames;
    }
}

TEST_F(TaskTest, TaskOfADestroyedObjectStops) {
    SceneObject& owner = Create("owner");
    int frames = 0;
    bool alive = false;
    Recorder& recorder = Record(owner, "owner");
    recorder.StartCoroutine(CountFrames(frames, alive));
    host.runFrames(2);
    host.Destroy(owner);  // goes at step 6 of the next frame, after that frame's step 3
    host.runFrames(3);
    // Two frames ran before Destroy, and the task is resumed once more before its owner goes; the
    // last two frames add nothing.
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(alive);
    EXPECT_EQ(host.tasks().count(), 0u);
}

TEST_F(TaskTest, TaskWithAnExpiredOwnerNeverRuns) {
    int frames = 0;
    bool alive = false;
    // An empty weak_ptr is already expired, which differs from passing no owner at all.
    host.tasks().Start(CountFrames(frames, alive), std::weak_ptr<void>());
    EXPECT_FALSE(alive);
    EXPECT_EQ(host.tasks().count(), 0u);
}

TEST_F(TaskTest, ExceptionEndsOnlyItsTaskAndIsLogged) {
    auto failing = []() -> Task {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    auto failingCondition = []() -> Task {
        // The exception comes from the condition and not from the task's body, so it is logged
        // with a different message.
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("bad"); }};
    };
    int frames = 0;
    bool alive = false;
    host.tasks().Start(failing());
    host.tasks().Start(failingCondition());
    host.tasks().Start(CountFrames(frames, alive));
    Record(Create("a"), "a");
    host.runFrames(2);
    // The remaining task and the recorder's updates must not lose a frame to the two failures.
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Update"), 2);
    EXPECT_EQ(host.tasks().count(), 1u);
    EXPECT_THAT(Errors(), ElementsAre("Exception in task: boom", "Exception in task wait condition: bad"));
}

}  // namespace
}  // namespace engine::testing
