#pragma once

#include <cstdint>

namespace engine {

// The engine's own random generator: Marsaglia's xorshift128. InitState(seed) fills the state as
// s0 = seed, s[i] = 1812433253 * (s[i-1] ^ (s[i-1] >> 30)) + i (32-bit arithmetic), which never
// leaves it all zero. A new generator is seeded with 0.
class Random {
  public:
    Random() { InitState(0); }

    void InitState(std::int32_t seed);
    std::uint32_t NextUInt();
    // In [0, 1], both ends included: the top 23 bits of a draw divided by 2^23 - 1.
    float value();
    // min + (max - min) * value(), so both ends may come out.
    float Range(float min, float max);
    // In [min, max): min + draw % (max - min); min itself when max <= min.
    int Range(int min, int max);

  private:
    std::uint32_t state_[4] = {};
};

}  // namespace engine
