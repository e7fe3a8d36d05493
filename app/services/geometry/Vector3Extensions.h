#pragma once

#include <span>

#include "platform/math/Vector.h"

namespace tessera {

struct Vector3Extensions {
    // (v.x, v.z)
    static math::Vector2 XZ(math::Vector3 v);
    static math::Vector3 SetX(math::Vector3 v, float x);
    static math::Vector3 SetY(math::Vector3 v, float y);
    static math::Vector3 SetZ(math::Vector3 v, float z);
    static math::Vector3 Abs(math::Vector3 v);
    // Smallest box holding every position; for none, the degenerate one whose minimum corner is the
    // largest float and whose maximum is its negative.
    static math::Bounds GetBounds(std::span<const math::Vector3> positions);
    // The mean position; (0, 0, 0) for none.
    static math::Vector3 GetCenter(std::span<const math::Vector3> positions);
    // The largest magnitude of the components.
    static float Max(math::Vector3 v);
    // Length of the polyline through the points; throws std::invalid_argument for no points.
    static float GetTotalLength(std::span<const math::Vector3> collection);
    // Each component rounded to the nearest integer, halves to even; saturates at the 32-bit range,
    // NaN gives 0.
    static math::Vector3Int ToVector3Int(math::Vector3 v);
};

}  // namespace tessera
