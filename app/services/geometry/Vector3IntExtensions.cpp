/*
 * Handles integer 3D vectors: component edits, bounds with wrapped sizes, and a mean in floats.
 * Abs, Max and GetTotalLength take float vectors and forward to Vector3Extensions, so their
 * behaviour, including the exception for an empty path, is decided there.
 */
#include "app/services/geometry/Vector3IntExtensions.h"

#include <limits>

#include "app/services/geometry/ComponentWise.h"
#include "app/services/geometry/Int32Arithmetic.h"
#include "app/services/geometry/Vector3Extensions.h"

namespace tessera {

using math::Vector3;
using math::Vector3Int;

math::Vector2Int Vector3IntExtensions::XZ(Vector3Int v) { return {v.x, v.z}; }
Vector3Int Vector3IntExtensions::SetX(Vector3Int v, std::int32_t x) { return {x, v.y, v.z}; }
Vector3Int Vector3IntExtensions::SetY(Vector3Int v, std::int32_t y) { return {v.x, y, v.z}; }
Vector3Int Vector3IntExtensions::SetZ(Vector3Int v, std::int32_t z) { return {v.x, v.y, z}; }

math::BoundsInt Vector3IntExtensions::GetBounds(std::span<const Vector3Int> positions) {
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kSmallest = std::numeric_limits<std::int32_t>::min();
    // Each corner starts at the opposite end of the integer range, so the first position replaces
    // both.
    Vector3Int min{kLargest, kLargest, kLargest};
    Vector3Int max{kSmallest, kSmallest, kSmallest};
    for (const Vector3Int p : positions) {
        min = componentwise::Min(min, p);
        max = componentwise::Max(max, p);
    }
    // The second value is a size, not the maximum corner. Positions (1, 2, 3) and (4, 0, 3) give
    // minimum (1, 0, 3) and size (3, 2, 0).
    return {min,
            {int32::WrappingSubtract(max.x, min.x), int32::WrappingSubtract(max.y, min.y),
             int32::WrappingSubtract(max.z, min.z)}};
}

Vector3 Vector3IntExtensions::GetCenter(std::span<const Vector3Int> positions) {
    // Returns early because the count is the divisor below.
    if (positions.empty()) {
        return Vector3::zero();
    }
    Vector3 sum;
    for (const Vector3Int p : positions) {
        // The components are added as floats, since an integer sum of large coordinates could
        // overflow.
        sum += {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    }
    return sum / static_cast<float>(positions.size());
}

Vector3 Vector3IntExtensions::Abs(Vector3 v) { return Vector3Extensions::Abs(v); }
float Vector3IntExtensions::Max(Vector3 v) { return Vector3Extensions::Max(v); }
float Vector3IntExtensions::GetTotalLength(std::span<const Vector3> collection) {
    return Vector3Extensions::GetTotalLength(collection);
}

}  // namespace tessera
