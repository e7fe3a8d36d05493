#pragma once

namespace tessera {

// A seeded source of uniformly distributed numbers.
class IRandomGenerator {
  public:
    virtual ~IRandomGenerator() = default;

    // In [0, 2^31 - 1).
    virtual int Next() = 0;
    // In [0, maxValue), 0 when maxValue is 0; throws std::invalid_argument when maxValue < 0.
    virtual int Next(int maxValue) = 0;
    // In [minValue, maxValue), minValue when both are equal; throws std::invalid_argument when
    // minValue > maxValue.
    virtual int Next(int minValue, int maxValue) = 0;
    // In [0, 1).
    virtual double NextDouble() = 0;
};

}  // namespace tessera
