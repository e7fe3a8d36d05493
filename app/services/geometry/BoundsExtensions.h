#pragma once

#include <span>

#include "platform/math/Vector.h"

namespace tessera {

struct BoundsExtensions {
    // Smallest box holding every box; for none, the degenerate one whose minimum corner is the
    // largest float and whose maximum is its negative.
    static math::Bounds GetBounds(std::span<const math::Bounds> collection);
    // The box's shadow on the ground plane: x and z of its minimum corner and of its size.
    static math::Rect ToRectXZ(const math::Bounds& bounds);
};

}  // namespace tessera
