/*
 * Checks when a beat counter fires, given tempo, note value, scalar, offset and the clock at its
 * start. Most of it is a table: each row sets up a counter, initializes it at a given time and
 * asks it about a series of times in order. The tests around the table cover the note values
 * themselves, counters without a clip or mixer, and a second Initialize. Settings have to be made
 * before Initialize, which works out the timing from them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/services/audio/BeatCounter.h"
#include "platform/audio/AudioClip.h"
#include "tests/app/services/audio/BeatCheck.h"

namespace {

using tessera::BeatCounter;
using tessera::BeatDecimalValues;
using tessera::BeatValue;

// The values say how many notes fit into a quarter, so a longer note has a smaller value. A dotted
// note lasts longer than its plain one and therefore divides by the modifier: the eighth's 2
// becomes 2 / 1.5 = 4/3.
TEST(BeatDecimalValuesTest, DottedValuesAreThePlainOnesOverTheModifier) {
    for (const auto& [dotted, plain] : {std::pair{BeatValue::SixteenthDottedBeat, BeatValue::SixteenthBeat},
                                        std::pair{BeatValue::EighthDottedBeat, BeatValue::EighthBeat},
                                        std::pair{BeatValue::QuarterDottedBeat, BeatValue::QuarterBeat},
                                        std::pair{BeatValue::HalfDottedBeat, BeatValue::HalfBeat},
                                        std::pair{BeatValue::WholeDottedBeat, BeatValue::WholeBeat}}) {
        EXPECT_EQ(BeatDecimalValues::Of(dotted),
                  BeatDecimalValues::Of(plain) / BeatDecimalValues::DottedBeatModifier);
    }
    EXPECT_EQ(BeatDecimalValues::Of(BeatValue::None), 0.0f);
    EXPECT_EQ(BeatDecimalValues::Of(BeatValue::SixteenthBeat), 4.0f);
    EXPECT_EQ(BeatDecimalValues::Of(BeatValue::WholeBeat), 0.25f);
    // Numbers that name no beat value give 0 just as None does, so a bad cast means no beat.
    EXPECT_EQ(BeatDecimalValues::Of(static_cast<BeatValue>(11)), 0.0f);
    EXPECT_EQ(BeatDecimalValues::Of(static_cast<BeatValue>(-1)), 0.0f);
}

// One row of the table: the counter's settings, the clock at its start and the answers expected
// from it. The checks are asked in order, and since an answer of true moves the counter on, they
// can't be reordered freely.
struct BeatCounterCase {
    const char* name;
    int frequency;
    float bpm;
    BeatValue value;
    // Multiplies the offset as well as the period.
    int scalar;
    BeatValue offset;
    // Puts the first beat at the period minus the offset instead of at the offset. For a quarter
    // at 120 bpm and an eighth offset, both come to 0.25 s.
    bool negativeOffset;
    float start;  // the audio clock at Initialize
    std::vector<BeatCheck> checks;

    // GoogleTest calls this to print the parameter, so a failure shows the row's name instead of
    // raw bytes.
    friend void PrintTo(const BeatCounterCase& c, std::ostream* os) { *os << c.name; }
};

class BeatCounterTest : public testing::TestWithParam<BeatCounterCase> {};

TEST_P(BeatCounterTest, FiresOnTheBeats) {
    const BeatCounterCase& c = GetParam();
    // The counter works in samples, so the clip's frequency decides how a time in seconds is
    // converted.
    const audio::AudioClip clip("music", c.frequency * 60, c.frequency, 2);
    BeatCounter counter;
    counter.AudioClip = &clip;
    counter.Bpm = c.bpm;
    counter.BeatValue = c.value;
    counter.BeatScalar = c.scalar;
    counter.BeatOffset = c.offset;
    counter.NegativeBeatOffset = c.negativeOffset;
    CounterClock clock;
    // Comes after all the settings; a change made later has no effect until the next Initialize.
    clock.InitializeAt(counter, c.start);
    // Compares the whole series at once, so a failure shows every answer with its time.
    EXPECT_EQ(Answers(counter, c.checks), c.checks);
}

constexpr auto Quarter = BeatValue::QuarterBeat;
constexpr auto Eighth = BeatValue::EighthBeat;
constexpr auto Sixteenth = BeatValue::SixteenthBeat;
constexpr auto None = BeatValue::None;

// The period in samples is frequency * 60 / bpm, divided by the note value and multiplied by the
// scalar: 44100 * 60 / 120 = 22050 for a quarter, and at 60 bpm a whole note takes 1 / 0.25 = 4 s.
// A counter asked late gives one beat per call: by 2 s the beats at 0, 0.5, 1, 1.5 and 2 are due,
// so five calls answer true and the sixth false. A note value or tempo of 0 gives no period, which
// leaves only the first beat.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeatCounterTest,
    testing::Values(
        // 22050 samples (0.5 s) apart.
        BeatCounterCase{
            "QuarterAt120",
            44100,
            120,
            Quarter,
            1,
            None,
            false,
            0,
            {{0, true}, {0.25f, false}, {0.4999f, false}, {0.5f, true}, {0.75f, false}, {1.0f, true}}},
        // Offset 22050 - 11025 = 11025 samples: halfway between the quarter beats.
        BeatCounterCase{"NegativeEighthOffset",
                        44100,
                        120,
                        Quarter,
                        1,
                        Eighth,
                        true,
                        0,
                        {{0, false},
                         {0.2f, false},
                         {0.25f, true},
                         {0.5f, false},
                         {0.7f, false},
                         {0.75f, true},
                         {1.25f, true}}},
        // Offset 5512.5 samples.
        BeatCounterCase{"SixteenthOffset",
                        44100,
                        120,
                        Quarter,
                        1,
                        Sixteenth,
                        false,
                        0,
                        {{0.1f, false}, {0.125f, true}, {0.6f, false}, {0.625f, true}}},
        // Offset 22050 - 5512.5 = 16537.5 samples.
        BeatCounterCase{"NegativeSixteenthOffset",
                        44100,
                        120,
                        Quarter,
                        1,
                        Sixteenth,
                        true,
                        0,
                        {{0.125f, false}, {0.37f, false}, {0.375f, true}, {0.875f, true}}},
        // Period and offset both doubled: 44100 and 22050 samples.
        BeatCounterCase{"ScalarScalesPeriodAndOffset",
                        44100,
                        120,
                        Quarter,
                        2,
                        Eighth,
                        true,
                        0,
                        {{0.25f, false}, {0.5f, true}, {1.0f, false}, {1.4f, false}, {1.5f, true}}},
        // Four notes of 4/3 per quarter at 90 bpm: 0.5 s.
        BeatCounterCase{"DottedEighthAt90",
                        48000,
                        90,
                        BeatValue::EighthDottedBeat,
                        1,
                        None,
                        false,
                        0,
                        {{0, true}, {0.499f, false}, {0.501f, true}, {0.999f, false}, {1.001f, true}}},
        BeatCounterCase{"WholeAt60",
                        22050,
                        60,
                        BeatValue::WholeBeat,
                        1,
                        None,
                        false,
                        0,
                        {{0, true}, {3.9f, false}, {4.0f, true}}},
        BeatCounterCase{"CatchesUpOneBeatPerCall",
                        44100,
                        120,
                        Quarter,
                        1,
                        None,
                        false,
                        0,
                        {{2, true}, {2, true}, {2, true}, {2, true}, {2, true}, {2, false}, {2.5f, true}}},
        BeatCounterCase{"CountsFromTheClockAtInitialize",
                        44100,
                        120,
                        Quarter,
                        1,
                        None,
                        false,
                        10,
                        {{9.5f, false}, {10, true}, {10.25f, false}, {10.5f, true}}},
        BeatCounterCase{
            "NoneFiresOnceOnly", 44100, 120, None, 1, None, false, 0, {{0, true}, {1, false}, {100, false}}},
        BeatCounterCase{"ZeroBpmFiresOnceOnly",
                        44100,
                        0,
                        Quarter,
                        1,
                        None,
                        false,
                        0,
                        {{0, true}, {1, false}, {100, false}}}),
    [](const testing::TestParamInfo<BeatCounterCase>& info) { return std::string(info.param.name); });

// Without a clip there is no sample rate to count with, so even the beat at the start is missing.
TEST(BeatCounterWithoutClipTest, NeverFires) {
    BeatCounter counter;
    CounterClock clock;
    clock.InitializeAt(counter, 0);
    EXPECT_FALSE(counter.CheckBeat(0));
    EXPECT_FALSE(counter.CheckBeat(10));

    const audio::AudioClip clip("music", 44100, 44100, 2);
    // Setting the clip afterwards is not enough: the counter stays silent because Initialize ran
    // without one.
    counter.AudioClip = &clip;
    EXPECT_FALSE(counter.CheckBeat(20));
}

TEST(BeatCounterWithoutMixerTest, NeverFires) {
    BeatCounter counter;
    // The helper lends the counter a clip of its own and takes it off before returning, as the
    // counter outlives that clip.
    ExpectSilentWithoutMixer(counter);
}

// The first Initialize stores an eighth offset, 0.25 s at the default tempo. The second one, with
// None, leaves it in place, so the first beat still comes at 0.25 s. Code that reuses a counter
// can't rely on None to clear an earlier offset.
TEST(BeatCounterTest, InitializeAgainKeepsAnOffsetWhenNoneIsSetAnyMore) {
    const audio::AudioClip clip("music", 44100, 44100, 2);
    BeatCounter counter;
    counter.AudioClip = &clip;
    counter.BeatOffset = Eighth;
    CounterClock clock;
    clock.InitializeAt(counter, 0);
    counter.BeatOffset = None;
    clock.InitializeAt(counter, 0);
    // Without the old offset the beat at 0 would be due by now and this call would answer true.
    EXPECT_FALSE(counter.CheckBeat(0.2f));
    EXPECT_TRUE(counter.CheckBeat(0.25f));
}

}  // namespace
