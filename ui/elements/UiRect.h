#pragma once

#include "platform/math/Vector.h"

namespace tessera {

// Where a UI object lies in its parent (see ui::RectTransform).
struct UiRect {
    math::Vector2 anchorMin{0.5f, 0.5f};
    math::Vector2 anchorMax{0.5f, 0.5f};
    math::Vector2 pivot{0.5f, 0.5f};
    math::Vector2 anchoredPosition;
    math::Vector2 sizeDelta{100.0f, 100.0f};

    // Filling the parent.
    static UiRect Stretch() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {0.0f, 0.0f}}; }
    // Of `size`, its centre `position` away from the parent's centre.
    static UiRect Centered(math::Vector2 position, math::Vector2 size) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
    }
};

}  // namespace tessera
