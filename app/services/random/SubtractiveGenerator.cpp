/*
 * Produces a repeatable number sequence from a table of 55 values, filled from the seed and then
 * updated in place. NextSample is the only source of new values; the other draws scale its result
 * to a fraction or a range. Most draws use up one sample, while ranges wider than 2^31 - 1 use
 * two, which shifts everything drawn afterwards.
 */
#include "app/services/random/SubtractiveGenerator.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace tessera {

namespace {

constexpr std::int32_t kModulus = std::numeric_limits<std::int32_t>::max();  // 2^31 - 1
constexpr std::int32_t kSeedBase = 161'803'398;

// Brings a difference of two state values back into range by adding the modulus once: 3 - 5 = -2
// becomes 2^31 - 3.
std::int32_t Reduce(std::int32_t value) { return value < 0 ? value + kModulus : value; }

}  // namespace

// Only the magnitude of the seed counts, so 5 and -5 give the same sequence. The smallest int32
// has no positive counterpart and is treated as 2^31 - 1.
SubtractiveGenerator::SubtractiveGenerator(std::int32_t seed) {
    // Every state value stays in [0, 2^31 - 1), so no difference below can overflow.
    const std::int32_t magnitude =
        seed == std::numeric_limits<std::int32_t>::min() ? kModulus : (seed < 0 ? -seed : seed);
    std::int32_t current = kSeedBase - magnitude;
    if (current < 0) {
        current = -current;
    }
    _state[55] = current;
    std::int32_t previous = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1..54 visits each of the slots 1..54 once, in the
        // order 21, 42, 8 and so on. Slot 55 was filled above and slot 0 stays unused.
        const int slot = 21 * i % 55;
        _state[slot] = previous;
        previous = Reduce(current - previous);
        current = _state[slot];
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i < 56; ++i) {
            // The partner lies 31 slots ahead, wrapping within 1..55: slot 1 uses 32, slot 24 uses
            // 55 and slot 25 uses 1, which this round has already changed. The order of the loop
            // therefore matters.
            _state[i] = Reduce(_state[i] - _state[1 + (i + 30) % 55]);
        }
    }
}

std::int32_t SubtractiveGenerator::NextSample() {
    // Both indices step together and wrap from 55 to 1, which keeps their distance. The first call
    // subtracts slot 22 from slot 1 and stores the result in slot 1.
    _next = _next == 55 ? 1 : _next + 1;
    _nextPrime = _nextPrime == 55 ? 1 : _nextPrime + 1;
    std::int32_t value = Reduce(_state[_next] - _state[_nextPrime]);
    if (value == kModulus) {
        --value;
    }
    _state[_next] = value;
    return value;
}

double SubtractiveGenerator::Sample() { return NextSample() * (1.0 / kModulus); }

double SubtractiveGenerator::SampleForLargeRange() {
    // The second sample only picks the sign. 64 bits are needed because the shifted sum below can
    // reach 2^32 - 4.
    std::int64_t value = NextSample();
    if (NextSample() % 2 == 0) {
        value = -value;
    }
    // Maps [-(2^31 - 2), 2^31 - 2] onto [0, 1).
    return static_cast<double>(value + (kModulus - 1)) / (2.0 * kModulus - 1.0);
}

int SubtractiveGenerator::Next() { return NextSample(); }

int SubtractiveGenerator::Next(int maxValue) {
    if (maxValue < 0) {
        throw std::invalid_argument("maxValue must not be negative, got " + std::to_string(maxValue));
    }
    return static_cast<int>(Sample() * maxValue);
}

int SubtractiveGenerator::Next(int minValue, int maxValue) {
    if (minValue > maxValue) {
        throw std::invalid_argument("minValue must not exceed maxValue, got " + std::to_string(minValue) +
                                    " > " + std::to_string(maxValue));
    }
    // Computed in 64 bits, as the full int range spans 2^32 - 1.
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    const double sample = range <= kModulus ? Sample() : SampleForLargeRange();
    // The product is cut to a whole number before the shift: for -3 and 5 the range is 8, so a
    // sample of 0.6 gives 4.8, then 4, then 1.
    return static_cast<int>(static_cast<std::int64_t>(sample * static_cast<double>(range)) + minValue);
}

double SubtractiveGenerator::NextDouble() { return Sample(); }

}  // namespace tessera
