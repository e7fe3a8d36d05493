#pragma once

#include "platform/math/Vector.h"

namespace tessera {

struct RectExtensions {
    // Grows the rectangle by padding in each axis, evenly on both sides.
    static math::Rect AddPadding(math::Rect rect, math::Vector2 padding);
    static math::Rect AddPadding(math::Rect rect, float padding);
};

}  // namespace tessera
