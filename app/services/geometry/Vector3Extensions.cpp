/*
 * Edits and measures 3D float vectors, reduces point sets to a box, a mean or a path length, and
 * converts to integer vectors. Bounds are gathered as two corners and handed to BoxFromMinMax,
 * which turns them into centre and extents. The conversion sends each component through one
 * rounding helper that handles NaN and out-of-range values before casting.
 */
#include "app/services/geometry/Vector3Extensions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "app/services/geometry/ComponentWise.h"

namespace tessera {

namespace {

// Casting a float that does not fit the integer type is undefined in C++, so the cases that would
// do so return before the cast.
std::int32_t RoundToInt(float value) {
    // 2^31 is exact as a float; every float below it converts without overflow.
    constexpr float kLimit = 2147483648.0f;
    // NaN compares false with both limits below and would otherwise reach the cast.
    if (std::isnan(value)) {
        return 0;
    }
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4; a changed floating-point rounding
    // mode would alter this.
    const float rounded = std::nearbyint(value);
    if (rounded >= kLimit) {
        return std::numeric_limits<std::int32_t>::max();
    }
    // Strict on this side because -2^31 itself fits, while +2^31 does not.
    if (rounded < -kLimit) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace

using math::Vector3;

math::Vector2 Vector3Extensions::XZ(Vector3 v) { return {v.x, v.z}; }
Vector3 Vector3Extensions::SetX(Vector3 v, float x) { return {x, v.y, v.z}; }
Vector3 Vector3Extensions::SetY(Vector3 v, float y) { return {v.x, y, v.z}; }
Vector3 Vector3Extensions::SetZ(Vector3 v, float z) { return {v.x, v.y, z}; }
Vector3 Vector3Extensions::Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

math::Bounds Vector3Extensions::GetBounds(std::span<const Vector3> positions) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    Vector3 min{kLargest, kLargest, kLargest};
    Vector3 max{-kLargest, -kLargest, -kLargest};
    for (const Vector3 p : positions) {
        min = componentwise::Min(min, p);
        max = componentwise::Max(max, p);
    }
    return componentwise::BoxFromMinMax(min, max);
}

Vector3 Vector3Extensions::GetCenter(std::span<const Vector3> positions) {
    if (positions.empty()) {
        return Vector3::zero();
    }
    Vector3 sum;
    for (const Vector3 p : positions) {
        sum += p;
    }
    return sum / static_cast<float>(positions.size());
}

// Signs are dropped before comparing, so (-5, 2, 3) gives 5.
float Vector3Extensions::Max(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

float Vector3Extensions::GetTotalLength(std::span<const Vector3> collection) {
    if (collection.empty()) {
        throw std::invalid_argument("GetTotalLength needs at least one point");
    }
    float length = 0.0f;
    // Each step adds the segment from the previous point, so a single point gives length 0.
    for (std::size_t i = 1; i < collection.size(); ++i) {
        length += Vector3::Distance(collection[i - 1], collection[i]);
    }
    return length;
}

math::Vector3Int Vector3Extensions::ToVector3Int(Vector3 v) {
    return {RoundToInt(v.x), RoundToInt(v.y), RoundToInt(v.z)};
}

}  // namespace tessera
