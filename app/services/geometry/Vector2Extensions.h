#pragma once

#include <span>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace tessera {

struct Vector2Extensions {
    // (v.x, y, v.y)
    static math::Vector3 XZ(math::Vector2 v, float y);
    // (x, v.y, v.x)
    static math::Vector3 ZY(math::Vector2 v, float x);
    static math::Vector2 SetX(math::Vector2 v, float x);
    static math::Vector2 SetY(math::Vector2 v, float y);
    static math::Vector2 Abs(math::Vector2 v);
    // Smallest rectangle holding every position; for none, the degenerate one from the largest float
    // to its negative.
    static math::Rect GetBounds(std::span<const math::Vector2> positions);
    // The mean position; (0, 0) for none.
    static math::Vector2 GetCenter(std::span<const math::Vector2> positions);
    static math::Vector2 RotateCCW(math::Vector2 v);
    static math::Vector2 RotateCW(math::Vector2 v);
    // Counter-clockwise by degrees.
    static math::Vector2 Rotate(math::Vector2 v, float degrees);
    // Pitch by v.y degrees about the right axis, then yaw by v.x degrees about the down axis.
    static math::Quaternion ToRotation(math::Vector2 v);
};

}  // namespace tessera
