#pragma once

#include <span>

#include "platform/math/Vector.h"

namespace tessera {

struct Vector3IntExtensions {
    // (v.x, v.z)
    static math::Vector2Int XZ(math::Vector3Int v);
    static math::Vector3Int SetX(math::Vector3Int v, std::int32_t x);
    static math::Vector3Int SetY(math::Vector3Int v, std::int32_t y);
    static math::Vector3Int SetZ(math::Vector3Int v, std::int32_t z);
    // From the minimum to the maximum position; the size wraps around in 32 bits when it does not fit,
    // as for no positions (the degenerate box from the largest integer to the smallest).
    static math::BoundsInt GetBounds(std::span<const math::Vector3Int> positions);
    // The mean position; (0, 0, 0) for none.
    static math::Vector3 GetCenter(std::span<const math::Vector3Int> positions);

    // The float operations of Vector3Extensions.
    static math::Vector3 Abs(math::Vector3 v);
    static float Max(math::Vector3 v);
    static float GetTotalLength(std::span<const math::Vector3> collection);
};

}  // namespace tessera
