#pragma once

#include <cstdint>

namespace tessera {

// The sequence start, start + interval, start + 2 * interval, ... and a remainder that is never
// negative for a positive modulus. A zero interval or modulus throws std::invalid_argument.
struct IntExtensions {
    static bool IsInIntervalSequence(std::int32_t n, std::int32_t start, std::int32_t interval);
    // The position of n in the sequence, -1 when it is not in it; throws std::out_of_range when the
    // position does not fit in 32 bits.
    static std::int32_t GetIndexInIntervalSequence(std::int32_t n, std::int32_t start, std::int32_t interval);
    // r = x rem m, plus m when r < 0 (with 32-bit wrap-around for a negative m).
    static std::int32_t Mod(std::int32_t x, std::int32_t m);
};

}  // namespace tessera
