/*
 * Moves each edge outward by half the padding, so a width of 10 with padding 4 becomes 14.
 */
#include "app/services/geometry/RectExtensions.h"

namespace tessera {

math::Rect RectExtensions::AddPadding(math::Rect rect, math::Vector2 padding) {
    const math::Vector2 half = padding / 2.0f;
    rect.setMax(rect.max() + half);
    rect.setMin(rect.min() - half);
    return rect;
}

math::Rect RectExtensions::AddPadding(math::Rect rect, float padding) {
    return AddPadding(rect, {padding, padding});
}

}  // namespace tessera
