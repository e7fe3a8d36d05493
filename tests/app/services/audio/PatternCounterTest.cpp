/*
 * Checks a counter that steps through a repeating list of note values instead of one fixed period.
 * The table feeds each pattern a series of clock times and compares the answers; separate tests
 * cover a counter without a clip or mixer and one that is initialized twice. The counter fires at
 * its start time and then waits for the length of the current step before it fires again, and
 * after the last step it goes back to the first.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/services/audio/PatternCounter.h"
#include "platform/audio/AudioClip.h"
#include "tests/app/services/audio/BeatCheck.h"

namespace {

using tessera::BeatValue;
using tessera::PatternCounter;

// One row: the pattern, the scalar that stretches it and the answers expected in order. Tempo is
// not part of it, so the rows run at the counter's default, where a quarter takes 0.5 s.
struct PatternCase {
    const char* name;
    std::vector<BeatValue> pattern;
    int scalar;
    float start;  // the audio clock at Initialize
    std::vector<BeatCheck> checks;

    // Lets GoogleTest print the row's name when a check fails.
    friend void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }
};

class PatternCounterTest : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternCounterTest, FiresOnEachStep) {
    const PatternCase& c = GetParam();
    const audio::AudioClip clip("music", 44100 * 60, 44100, 2);
    PatternCounter counter;
    counter.AudioClip = &clip;
    counter.BeatValues = c.pattern;
    counter.BeatScalar = c.scalar;
    CounterClock clock;
    // The pattern and scalar have to be set by now, and the clock's reading here becomes the time
    // of the first beat.
    clock.InitializeAt(counter, c.start);
    EXPECT_EQ(Answers(counter, c.checks), c.checks);
}

constexpr auto Quarter = BeatValue::QuarterBeat;
constexpr auto Eighth = BeatValue::EighthBeat;

// A quarter and two eighths last 0.5, 0.25 and 0.25 s, so beats fall at 0, 0.5, 0.75 and 1, where
// the pattern starts over. A scalar of 2 doubles the steps: 0, 1, 1.5, 2 and 3. The dotted quarter
// takes 0.5 * 1.5 = 0.75 s. An empty pattern has no step to start with, so it lacks even the beat
// at the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternCounterTest,
    testing::Values(
        PatternCase{"QuarterEighthEighth",
                    {Quarter, Eighth, Eighth},
                    1,
                    0,
                    {{0, true},
                     {0.25f, false},
                     {0.5f, true},
                     {0.6f, false},
                     {0.75f, true},
                     {0.9f, false},
                     {1.0f, true},
                     {1.25f, false},
                     {1.5f, true},
                     {1.75f, true},
                     {2.0f, true}}},
        PatternCase{"ScalarStretchesEveryStep",
                    {Quarter, Eighth, Eighth},
                    2,
                    0,
                    {{0, true},
                     {0.5f, false},
                     {1.0f, true},
                     {1.25f, false},
                     {1.5f, true},
                     {2.0f, true},
                     {2.5f, false},
                     {3.0f, true}}},
        PatternCase{"DottedQuarterAndEighth",
                    {BeatValue::QuarterDottedBeat, Eighth},
                    1,
                    0,
                    {{0, true}, {0.7f, false}, {0.76f, true}, {0.99f, false}, {1.01f, true}, {1.76f, true}}},
        PatternCase{
            "CatchesUpOneBeatPerCall", {Quarter}, 1, 0, {{1, true}, {1, true}, {1, true}, {1, false}}},
        PatternCase{"FirstBeatAtTheClockAtInitialize",
                    {Quarter},
                    1,
                    4,
                    {{3, false}, {3.99f, false}, {4, true}, {4.25f, false}, {4.5f, true}}},
        PatternCase{"EmptyPatternNeverFires", {}, 1, 0, {{0, false}, {1, false}}}),
    [](const testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

// The pattern is set, so the missing clip alone keeps the counter silent.
TEST(PatternCounterWithoutClipTest, NeverFires) {
    PatternCounter counter;
    counter.BeatValues = {Quarter};
    CounterClock clock;
    clock.InitializeAt(counter, 0);
    EXPECT_FALSE(counter.CheckBeat(0));
    EXPECT_FALSE(counter.CheckBeat(10));
}

TEST(PatternCounterWithoutMixerTest, NeverFires) {
    PatternCounter counter;
    // Set so that the silence comes from the missing mixer and not from an empty pattern.
    counter.BeatValues = {Quarter};
    ExpectSilentWithoutMixer(counter);
}

TEST(PatternCounterTest, InitializeAgainRestartsThePattern) {
    const audio::AudioClip clip("music", 44100, 44100, 2);
    PatternCounter counter;
    counter.AudioClip = &clip;
    counter.BeatValues = {Quarter, Eighth};
    CounterClock clock;
    clock.InitializeAt(counter, 0);
    ASSERT_TRUE(counter.CheckBeat(0));  // the next step is an eighth
    // Moves the clock on to 1 s, which becomes the new first beat.
    clock.InitializeAt(counter, 1);
    EXPECT_TRUE(counter.CheckBeat(1));
    // Had the position in the pattern survived, the eighth would be next and a beat would be due
    // at 1 + 0.25 s.
    EXPECT_FALSE(counter.CheckBeat(1.25f));  // a quarter again
    EXPECT_TRUE(counter.CheckBeat(1.5f));
}

}  // namespace
