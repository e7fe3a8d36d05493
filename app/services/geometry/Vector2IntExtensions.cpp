/*
 * Offers component edits, bounds, mean and quarter turns for integer 2D vectors. Where a
 * subtraction or negation could overflow, it goes through the int32 functions, which wrap or throw
 * instead of leaving the result undefined. The mean is computed and returned in floats.
 */
#include "app/services/geometry/Vector2IntExtensions.h"

#include <limits>

#include "app/services/geometry/ComponentWise.h"
#include "app/services/geometry/Int32Arithmetic.h"

namespace tessera {

using math::Vector2Int;

Vector2Int Vector2IntExtensions::SetX(Vector2Int v, std::int32_t x) { return {x, v.y}; }
Vector2Int Vector2IntExtensions::SetY(Vector2Int v, std::int32_t y) { return {v.x, y}; }
Vector2Int Vector2IntExtensions::Abs(Vector2Int v) { return {int32::Abs(v.x), int32::Abs(v.y)}; }

math::RectInt Vector2IntExtensions::GetBounds(std::span<const Vector2Int> positions) {
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kSmallest = std::numeric_limits<std::int32_t>::min();
    Vector2Int min{kLargest, kLargest};
    Vector2Int max{kSmallest, kSmallest};
    for (const Vector2Int p : positions) {
        min = componentwise::Min(min, p);
        max = componentwise::Max(max, p);
    }
    // The size is a plain difference, so a single point gives 0 by 0. For no points, smallest
    // minus largest wraps to 1 on each axis.
    return {min.x, min.y, int32::WrappingSubtract(max.x, min.x), int32::WrappingSubtract(max.y, min.y)};
}

math::Vector2 Vector2IntExtensions::GetCenter(std::span<const Vector2Int> positions) {
    if (positions.empty()) {
        return math::Vector2::zero();
    }
    math::Vector2 sum;
    for (const Vector2Int p : positions) {
        // Converting before adding keeps the sum clear of integer overflow; in exchange,
        // magnitudes above 2^24 may be rounded.
        sum += {static_cast<float>(p.x), static_cast<float>(p.y)};
    }
    return sum / static_cast<float>(positions.size());
}

// The smallest integer negates to itself here.
Vector2Int Vector2IntExtensions::RotateCCW(Vector2Int v) { return {int32::WrappingNegate(v.y), v.x}; }
Vector2Int Vector2IntExtensions::RotateCW(Vector2Int v) { return {v.y, int32::WrappingNegate(v.x)}; }

}  // namespace tessera
