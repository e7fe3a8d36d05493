/*
 * Folds boxes into one enclosing box through the component-wise minimum and maximum of their
 * corners, and flattens a box to a rectangle by dropping y.
 */
#include "app/services/geometry/BoundsExtensions.h"

#include <limits>

#include "app/services/geometry/ComponentWise.h"
#include "app/services/geometry/Vector3Extensions.h"

namespace tessera {

using math::Vector3;

math::Bounds BoundsExtensions::GetBounds(std::span<const math::Bounds> collection) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    // The inverted start lets the first box set both corners, as no finite coordinate exceeds the
    // largest float or lies below its negative.
    Vector3 min{kLargest, kLargest, kLargest};
    Vector3 max{-kLargest, -kLargest, -kLargest};
    for (const math::Bounds& b : collection) {
        min = componentwise::Min(min, b.min());
        max = componentwise::Max(max, b.max());
    }
    return componentwise::BoxFromMinMax(min, max);
}

math::Rect BoundsExtensions::ToRectXZ(const math::Bounds& bounds) {
    const math::Vector2 position = Vector3Extensions::XZ(bounds.min());
    const math::Vector2 size = Vector3Extensions::XZ(bounds.size());
    return {position.x, position.y, size.x, size.y};
}

}  // namespace tessera
