/*
 * Checks that a clip derives its length from its sample count and refuses impossible values, and
 * that a registry keeps clips under unique names at addresses that stay put.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/audio/AudioClip.h"

namespace {

using audio::AudioClip;
using audio::ClipRegistry;

TEST(AudioClipTest, LengthIsSamplesOverFrequency) {
    const AudioClip clip("tap", 22050, 44100, 2);
    EXPECT_EQ(clip.name(), "tap");
    EXPECT_EQ(clip.channels(), 2);
    // 22050 samples at 44100 per second last 0.5 s; the two channels do not halve it, as samples
    // are counted per channel.
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
}

struct BadClip {
    int samples;
    int frequency;
    int channels;

    friend void PrintTo(const BadClip& c, std::ostream* os) {
        *os << c.samples << " samples, " << c.frequency << " Hz, " << c.channels << " channels";
    }
};

class AudioClipRejectsTest : public testing::TestWithParam<BadClip> {};

TEST_P(AudioClipRejectsTest, Throws) {
    const BadClip& bad = GetParam();
    EXPECT_THROW(AudioClip("bad", bad.samples, bad.frequency, bad.channels), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Values, AudioClipRejectsTest,
                         testing::Values(BadClip{-1, 44100, 1}, BadClip{10, 0, 1}, BadClip{10, -44100, 1},
                                         BadClip{10, 44100, 0}));

TEST(ClipRegistryTest, FindsClipsByNameAtStableAddresses) {
    ClipRegistry registry;
    const AudioClip& tap = registry.Add(AudioClip("tap", 100, 44100, 1));
    // A hundred more clips make the registry grow, which could move the first one if clips were
    // stored in a plain vector; pointers handed out earlier must stay good.
    for (int i = 0; i < 100; ++i) registry.Add(AudioClip("clip" + std::to_string(i), 1, 44100, 1));

    EXPECT_EQ(registry.Find("tap"), &tap);
    EXPECT_EQ(registry.Find("clip42")->name(), "clip42");
    EXPECT_EQ(registry.Find("missing"), nullptr);
    // Names are case-sensitive.
    EXPECT_EQ(registry.Find("Tap"), nullptr);
}

TEST(ClipRegistryTest, RejectsASecondClipOfTheSameName) {
    ClipRegistry registry;
    const AudioClip& first = registry.Add(AudioClip("tap", 100, 44100, 1));
    EXPECT_THROW(registry.Add(AudioClip("tap", 200, 22050, 1)), std::invalid_argument);
    // The refused clip leaves the first one in place and unchanged.
    EXPECT_EQ(registry.Find("tap"), &first);
    EXPECT_EQ(first.samples(), 100);
}

}  // namespace
