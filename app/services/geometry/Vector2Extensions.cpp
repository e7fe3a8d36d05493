/*
 * Places 2D vectors in 3D, edits their components, reduces point sets to a bounding rectangle or a
 * mean, and rotates vectors. The functions share no state and return new values.
 */
#include "app/services/geometry/Vector2Extensions.h"

#include <cmath>
#include <limits>

#include "app/services/geometry/ComponentWise.h"

namespace tessera {

using math::Vector2;
using math::Vector3;

Vector3 Vector2Extensions::XZ(Vector2 v, float y) { return {v.x, y, v.y}; }
Vector3 Vector2Extensions::ZY(Vector2 v, float x) { return {x, v.y, v.x}; }
Vector2 Vector2Extensions::SetX(Vector2 v, float x) { return {x, v.y}; }
Vector2 Vector2Extensions::SetY(Vector2 v, float y) { return {v.x, y}; }
Vector2 Vector2Extensions::Abs(Vector2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }

math::Rect Vector2Extensions::GetBounds(std::span<const Vector2> positions) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    // Inverted corners, so that the first finite point replaces both.
    Vector2 min{kLargest, kLargest};
    Vector2 max{-kLargest, -kLargest};
    for (const Vector2 p : positions) {
        min = componentwise::Min(min, p);
        max = componentwise::Max(max, p);
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vector2 Vector2Extensions::GetCenter(std::span<const Vector2> positions) {
    // Without this exit, an empty set would reach the division by a count of zero.
    if (positions.empty()) {
        return Vector2::zero();
    }
    Vector2 sum;
    for (const Vector2 p : positions) {
        sum += p;
    }
    return sum / static_cast<float>(positions.size());
}

// Quarter turns swap and negate components, which avoids the rounding of sine and cosine: (3, 2)
// becomes (-2, 3) here and (2, -3) clockwise.
Vector2 Vector2Extensions::RotateCCW(Vector2 v) { return {-v.y, v.x}; }
Vector2 Vector2Extensions::RotateCW(Vector2 v) { return {v.y, -v.x}; }

Vector2 Vector2Extensions::Rotate(Vector2 v, float degrees) {
    // The factor is pi / 180, because std::cos and std::sin take radians.
    const float r = degrees * 0.017453292f;
    const float cos = std::cos(r);
    const float sin = std::sin(r);
    return {cos * v.x - sin * v.y, sin * v.x + cos * v.y};
}

math::Quaternion Vector2Extensions::ToRotation(Vector2 v) {
    // Quaternion products do not commute, so swapping these factors would give a different
    // rotation.
    return math::Quaternion::AngleAxis(v.y, Vector3::right()) *
           math::Quaternion::AngleAxis(v.x, Vector3::down());
}

}  // namespace tessera
