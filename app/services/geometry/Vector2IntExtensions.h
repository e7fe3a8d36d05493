#pragma once

#include <span>

#include "platform/math/Vector.h"

namespace tessera {

struct Vector2IntExtensions {
    static math::Vector2Int SetX(math::Vector2Int v, std::int32_t x);
    static math::Vector2Int SetY(math::Vector2Int v, std::int32_t y);
    // Throws std::out_of_range for the smallest 32-bit integer, whose magnitude does not fit.
    static math::Vector2Int Abs(math::Vector2Int v);
    // From the minimum to the maximum position; the size wraps around in 32 bits when it does not fit,
    // as for no positions (the degenerate rectangle from the largest integer to the smallest).
    static math::RectInt GetBounds(std::span<const math::Vector2Int> positions);
    // The mean position; (0, 0) for none.
    static math::Vector2 GetCenter(std::span<const math::Vector2Int> positions);
    // Negation wraps around in 32 bits for the smallest integer.
    static math::Vector2Int RotateCCW(math::Vector2Int v);
    static math::Vector2Int RotateCW(math::Vector2Int v);
};

}  // namespace tessera
