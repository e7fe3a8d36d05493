/*
 * Draws repeatable numbers from four words of state, which each NextUInt call moves on by one
 * step, so results depend on the order of calls.
 */
#include "platform/engine/Random.h"

namespace engine {

void Random::InitState(std::int32_t seed) {
    state_[0] = static_cast<std::uint32_t>(seed);
    for (std::uint32_t i = 1; i < 4; ++i) {
        state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
    }
}

std::uint32_t Random::NextUInt() {
    std::uint32_t t = state_[0] ^ (state_[0] << 11);
    state_[0] = state_[1];
    state_[1] = state_[2];
    state_[2] = state_[3];
    state_[3] = state_[3] ^ (state_[3] >> 19) ^ (t ^ (t >> 8));
    return state_[3];
}

float Random::value() {
    constexpr std::uint32_t kMax = (1u << 23) - 1;
    // Both numbers fit a float exactly, so the largest draw, 8388607, gives exactly 1.
    return static_cast<float>(NextUInt() >> 9) / static_cast<float>(kMax);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) {
        // Returns without a draw, leaving the sequence where it was.
        return min;
    }
    // Computed in 64 bits, since the full int range spans 4294967295.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

}  // namespace engine
