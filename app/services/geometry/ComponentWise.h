#pragma once

#include <algorithm>

#include "platform/math/Vector.h"

// Component-wise minimum and maximum of the engine's vectors, and the box between two corners.
namespace tessera::componentwise {

inline math::Vector2 Min(math::Vector2 a, math::Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
inline math::Vector2 Max(math::Vector2 a, math::Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

inline math::Vector3 Min(math::Vector3 a, math::Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
inline math::Vector3 Max(math::Vector3 a, math::Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

inline math::Vector2Int Min(math::Vector2Int a, math::Vector2Int b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
inline math::Vector2Int Max(math::Vector2Int a, math::Vector2Int b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

inline math::Vector3Int Min(math::Vector3Int a, math::Vector3Int b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
inline math::Vector3Int Max(math::Vector3Int a, math::Vector3Int b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// The box from `min` to `max`, worked out from halves so that no corner overflows: the degenerate
// box from the largest float to its negative keeps those corners (only its size is infinite).
inline math::Bounds BoxFromMinMax(math::Vector3 min, math::Vector3 max) {
    math::Bounds box;
    box.extents = max * 0.5f - min * 0.5f;
    box.center = min + box.extents;
    return box;
}

}  // namespace tessera::componentwise
