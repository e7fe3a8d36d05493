/*
 * Checks how many fixed steps a frame runs and where in the frame they fall. The fixture installs
 * a stepper that stores each step's length, so a test runs frames and counts the entries in
 * `steps`. A frame lasts about 16.7 ms and a step 20 ms, so 60 frames give 50 steps at normal
 * speed.
 */
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::FloatEq;

class FixedStepTest : public EngineTest {
  public:
    FixedStepTest() {
        host.setFixedStepper([this](float deltaTime) { steps.push_back(deltaTime); });
    }

    std::vector<float> steps;
};

struct ScaleCase {
    float timeScale;
    int stepsInOneSecond;
};

class FixedStepScaleTest : public FixedStepTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(FixedStepScaleTest, SixtyFramesGiveTheStepsThatScaledTimeCallsFor) {
    host.time().setTimeScale(GetParam().timeScale);
    host.runFrames(60);
    EXPECT_EQ(static_cast<int>(steps.size()), GetParam().stepsInOneSecond);
    // The time scale changes the number of steps and not their length: at scale 2 one second gives
    // 2 / 0.02 = 100. At scale 0 `steps` is empty, and Each passes on an empty list.
    EXPECT_THAT(steps, Each(FloatEq(0.02f)));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 50}, ScaleCase{0.0f, 0}, ScaleCase{0.5f, 25},
                                           ScaleCase{2.0f, 100}, ScaleCase{10.0f, 500}));

// Time left over is carried on: 33.3 ms pays for one step and leaves about 13.3, the third frame
// brings that to 30 and leaves 10, and so on, so every frame after the first has enough for one
// step.
TEST_F(FixedStepTest, StepsFallOnTheFramesWhereAStepIsComplete) {
    std::vector<int> perFrame;
    for (int frame = 0; frame < 6; ++frame) {
        const auto before = steps.size();
        host.runFrames(1);
        perFrame.push_back(static_cast<int>(steps.size() - before));
    }
    // Frames end at 16.7, 33.3, 50, 66.7, 83.3 and 100 ms.
    EXPECT_THAT(perFrame, ElementsAre(0, 1, 1, 1, 1, 1));
}

TEST_F(FixedStepTest, LongFrameIsCappedAndTheNextFrameIsNormal) {
    host.runFrames(1);
    clock.advance(std::chrono::seconds(10));
    host.runFrames(1);
    EXPECT_EQ(static_cast<int>(steps.size()), FixedTimestep::kMaxStepsPerFrame);
    steps.clear();
    host.runFrames(60);
    // The ten-second frame called for far more steps than the cap allows. Exactly 50 here shows
    // that the excess is dropped and not caught up later.
    EXPECT_EQ(steps.size(), 50u);
}

TEST_F(FixedStepTest, StepsRunAfterInputAndBeforeBehaviours) {
    Record(
        Create("a"), "a",
        {{"Update", [this](Recorder&) { log.push_back("update after " + std::to_string(steps.size())); }}});
    host.setFixedStepper([this](float deltaTime) {
        steps.push_back(deltaTime);
        // The press shows only once the frame has taken in its queued input, so the text tells
        // which of the two came first.
        log.push_back(host.input().pointerWentDown() ? "step after input" : "step before input");
    });
    host.runFrames(1);  // no step yet
    host.input().QueuePointerDown({1, 1});
    log.clear();
    host.runFrames(1);
    EXPECT_THAT(log, ElementsAre("step after input", "a.Update", "update after 1"));
}

TEST_F(FixedStepTest, ThrowingStepperIsReportedAndTheFrameGoesOn) {
    host.setFixedStepper([](float) { throw std::runtime_error("boom"); });
    Record(Create("a"), "a");
    host.runFrames(3);
    // The first frame is too short for a step, so three frames give two throws but three updates.
    EXPECT_EQ(host.console().reportedExceptions(), 2);
    EXPECT_THAT(host.console().firstReportedException(), ::testing::HasSubstr("fixed stepper: boom"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Update"), 3);
}

}  // namespace
}  // namespace engine::testing
