#pragma once

#include <algorithm>

#include "platform/math/Vector.h"

// Component-wise minimum and maximum of the engine's vectors.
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

}  // namespace tessera::componentwise
