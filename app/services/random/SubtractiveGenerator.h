#pragma once

#include <array>
#include <cstdint>

#include "app/services/random/IRandomGenerator.h"

namespace tessera {

// Knuth's subtractive generator (lagged Fibonacci, lags 55 and 24, modulo 2^31 - 1), seeded by a
// 32-bit integer.
class SubtractiveGenerator final : public IRandomGenerator {
  public:
    explicit SubtractiveGenerator(std::int32_t seed);

    int Next() override;
    int Next(int maxValue) override;
    int Next(int minValue, int maxValue) override;
    double NextDouble() override;

  private:
    std::int32_t NextSample();
    double Sample();
    // In [0, 1) with more than 31 bits of resolution, for ranges wider than 2^31 - 1.
    double SampleForLargeRange();

    std::array<std::int32_t, 56> _state{};  // slots 1..55
    int _next = 0;
    int _nextPrime = 21;
};

}  // namespace tessera
