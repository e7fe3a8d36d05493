/*
 * Steps a hand-driven clock frame by frame and checks, in whole microseconds, where each frame
 * starts and what the engine's time then reports. The first tests call the clock directly. The
 * later ones go through host.runFrames, which takes its frame starts from the fixture's clock, so
 * advancing that clock between runs shows up in the next delta.
 */
#include "tests/platform/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

struct FrameStartCase {
    std::int64_t frame;
    std::int64_t micros;
};

class ManualClockFrameTest : public ::testing::TestWithParam<FrameStartCase> {};

// Frame n starts at n * 1,000,000 / 60 rounded down. Adding 16,666 per frame instead would reach
// only 999,960 after 60 frames. The 30 passed in leaves the step at a sixtieth.
TEST_P(ManualClockFrameTest, FrameStartsAtAnExactSixtiethOfASecond) {
    ManualClock clock;
    std::int64_t start = 0;
    for (std::int64_t i = 0; i < GetParam().frame; ++i) {
        start = clock.BeginFrame(30);
    }
    EXPECT_EQ(start, GetParam().micros);
    EXPECT_EQ(clock.nowMicros(), GetParam().micros);
}

INSTANTIATE_TEST_SUITE_P(Frames, ManualClockFrameTest,
                         ::testing::Values(FrameStartCase{1, 16'666}, FrameStartCase{2, 33'333},
                                           FrameStartCase{3, 50'000}, FrameStartCase{59, 983'333},
                                           FrameStartCase{60, 1'000'000}, FrameStartCase{61, 1'016'666},
                                           FrameStartCase{3600, 60'000'000}));

TEST(ManualClockTest, AdvanceAddsToTheNextFrameOnly) {
    ManualClock clock;
    clock.advance(std::chrono::seconds(5));
    EXPECT_EQ(clock.nowMicros(), 5'000'000);
    EXPECT_EQ(clock.BeginFrame(60), 5'016'666);
    // 5 s plus 33,333: the added time must not disturb the rounding of the frame starts.
    EXPECT_EQ(clock.BeginFrame(60), 5'033'333);
    EXPECT_THROW(clock.advance(std::chrono::microseconds(-1)), std::invalid_argument);
    // The clock already stands above zero, so adding the largest value cannot fit.
    EXPECT_THROW(clock.advance(std::chrono::microseconds::max()), std::overflow_error);
}

class TimeTest : public EngineTest {};

TEST_F(TimeTest, SixtyFramesAreExactlyOneSecond) {
    EXPECT_EQ(host.time().frameCount(), 0);
    host.runFrames(60);
    EXPECT_EQ(host.time().frameCount(), 60);
    EXPECT_EQ(host.time().timeMicros(), 1'000'000);
    EXPECT_EQ(host.time().time(), 1.0f);
    EXPECT_EQ(host.time().unscaledTime(), 1.0f);
    EXPECT_NEAR(host.time().deltaTime(), 1.0 / 60.0, 1e-6);  // whole microseconds: 16666 or 16667
}

TEST_F(TimeTest, TimeScaleSlowsScaledTimeOnly) {
    host.time().setTimeScale(0.5f);
    host.runFrames(60);
    host.time().setTimeScale(0.0f);
    host.runFrames(60);
    EXPECT_EQ(host.time().unscaledTimeMicros(), 2'000'000);
    // Halving 16,666 or 16,667 can lose a fraction in each frame, hence a microsecond of slack for
    // each of the 60 frames; the 60 at scale zero add nothing.
    EXPECT_NEAR(static_cast<double>(host.time().timeMicros()), 500'000.0, 60.0);
    EXPECT_EQ(host.time().deltaTime(), 0.0f);
    EXPECT_NEAR(host.time().unscaledDeltaTime(), 1.0 / 60.0, 1e-6);
}

TEST_F(TimeTest, AdvancedClockShowsInTheNextDelta) {
    host.runFrames(1);
    clock.advance(std::chrono::seconds(2));
    host.runFrames(1);
    EXPECT_EQ(host.time().unscaledTimeMicros(), 2'033'333);
    // 2,033,333 - 16,666 = 2,016,667 microseconds.
    EXPECT_FLOAT_EQ(host.time().unscaledDeltaTime(), 2.016667f);
}

TEST_F(TimeTest, InvalidTimeScaleIsLoggedAndIgnored) {
    host.time().setTimeScale(2.0f);
    for (float bad : {-0.5f, 100.5f, std::numeric_limits<float>::quiet_NaN()}) {
        host.time().setTimeScale(bad);
    }
    EXPECT_EQ(host.time().timeScale(), 2.0f);
    EXPECT_EQ(Errors().size(), 3u);
}

}  // namespace
}  // namespace engine::testing
