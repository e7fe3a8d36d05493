#pragma once

#include "platform/math/Vector.h"

// Vector products the mesh code needs beyond the engine's value types.
namespace mesh {

using math::Dot;

constexpr math::Vector3 Cross(math::Vector3 a, math::Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Unit length, or zero for the zero vector.
inline math::Vector3 Normalized(math::Vector3 v) {
    const float length = v.magnitude();
    return length > 0.0f ? v / length : math::Vector3::zero();
}

constexpr math::Vector3 Lerp(math::Vector3 a, math::Vector3 b, float t) { return a + (b - a) * t; }
constexpr math::Vector2 Lerp(math::Vector2 a, math::Vector2 b, float t) { return a + (b - a) * t; }

}  // namespace mesh
