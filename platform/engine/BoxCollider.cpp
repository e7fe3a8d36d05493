/*
 * Computes a world-space axis-aligned box around a local box that its transform may have turned,
 * so any corner can be the extreme one on an axis.
 */
#include "platform/engine/BoxCollider.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"

namespace engine {

using math::Vector3;

math::Bounds BoxCollider::bounds() const {
    const Vector3 half = size_ * 0.5f;
    // Corner 0 is centre − half; bit i of a corner's number picks + half in axis i.
    Vector3 min = transform().TransformPoint(center_ - half);
    // Starting from a real corner, not zero, keeps the world origin out of the result.
    Vector3 max = min;
    // Corner 5 is binary 101: plus half in x and z, minus half in y.
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 local{center_.x + ((corner & 1) != 0 ? half.x : -half.x),
                            center_.y + ((corner & 2) != 0 ? half.y : -half.y),
                            center_.z + ((corner & 4) != 0 ? half.z : -half.z)};
        const Vector3 world = transform().TransformPoint(local);
        min = {std::min(min.x, world.x), std::min(min.y, world.y), std::min(min.z, world.z)};
        max = {std::max(max.x, world.x), std::max(max.y, world.y), std::max(max.z, world.z)};
    }
    math::Bounds result;
    result.SetMinMax(min, max);
    return result;
}

}  // namespace engine
