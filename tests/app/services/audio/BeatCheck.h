#pragma once

#include <chrono>
#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/Contexts.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

// One check of a counter: the audio clock in seconds and whether a beat is due then.
struct BeatCheck {
    float dspTime;
    bool beat;

    bool operator==(const BeatCheck&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const BeatCheck& check) {
        return out << (check.beat ? "beat at " : "none at ") << check.dspTime;
    }
};

// The checks as the counter answers them, for comparison with the expected ones.
template <typename Counter>
std::vector<BeatCheck> Answers(Counter& counter, const std::vector<BeatCheck>& checks) {
    std::vector<BeatCheck> answers;
    for (const BeatCheck& check : checks)
        answers.push_back({check.dspTime, counter.CheckBeat(check.dspTime)});
    return answers;
}

// The audio clock and the contexts that counters are initialized with.
struct CounterClock {
    // Initializes the counter as the clock reads `seconds` (no earlier than it read before).
    template <typename Counter>
    void InitializeAt(Counter& counter, float seconds) {
        const std::chrono::microseconds at(std::llround(static_cast<double>(seconds) * 1e6));
        mixer.Advance(at - std::chrono::microseconds(mixer.dspTimeMicros()));
        counter.Mixer = &mixer;
        counter.Initialize(contexts);
    }

    audio::Mixer mixer;
    tessera::Contexts contexts;
};

// A counter that has a clip but no mixer to count against never fires.
template <typename Counter>
void ExpectSilentWithoutMixer(Counter& counter) {
    const audio::AudioClip clip("music", 44100, 44100, 2);
    counter.AudioClip = &clip;
    tessera::Contexts contexts;
    counter.Initialize(contexts);
    EXPECT_FALSE(counter.CheckBeat(0));
    EXPECT_FALSE(counter.CheckBeat(10));
    counter.AudioClip = nullptr;
}
