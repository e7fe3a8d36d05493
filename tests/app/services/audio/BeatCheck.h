#pragma once

#include <ostream>
#include <vector>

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
