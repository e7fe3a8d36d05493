#pragma once

#include <cstdint>

namespace tessera {

// Rounded to the nearest integer, halves to even, saturating at the range of int32 (NaN gives 0).
std::int32_t RoundHalfEven(float value);

// The damage of a strike of `strength` by a hand whose full-strength damage is `damage`: their
// single-precision product, rounded halves to even. The bar shows it and the stack takes it.
inline std::int32_t StrikeDamage(float strength, std::int32_t damage) {
    return RoundHalfEven(strength * static_cast<float>(damage));
}

}  // namespace tessera
