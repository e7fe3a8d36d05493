/*
 * Tells whether a vector or quaternion is free of NaN and infinity; one bad component fails the
 * whole value.
 */
#pragma once

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace physics {

inline bool IsFinite(math::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(math::Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace physics
