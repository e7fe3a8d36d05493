#pragma once

#include <cmath>
#include <optional>

#include "platform/math/Vector.h"

namespace ui {

// A 2D affine map: p -> (xx * p.x + xy * p.y + tx, yx * p.x + yy * p.y + ty).
struct Affine2 {
    float xx = 1.0f;
    float xy = 0.0f;
    float yx = 0.0f;
    float yy = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static constexpr Affine2 Translation(math::Vector2 offset) {
        return {1.0f, 0.0f, 0.0f, 1.0f, offset.x, offset.y};
    }
    static constexpr Affine2 Scale(float factor) { return {factor, 0.0f, 0.0f, factor, 0.0f, 0.0f}; }

    constexpr math::Vector2 Apply(math::Vector2 p) const {
        return {xx * p.x + xy * p.y + tx, yx * p.x + yy * p.y + ty};
    }

    // First `inner`, then this.
    friend constexpr Affine2 operator*(const Affine2& outer, const Affine2& inner) {
        return {outer.xx * inner.xx + outer.xy * inner.yx,
                outer.xx * inner.xy + outer.xy * inner.yy,
                outer.yx * inner.xx + outer.yy * inner.yx,
                outer.yx * inner.xy + outer.yy * inner.yy,
                outer.xx * inner.tx + outer.xy * inner.ty + outer.tx,
                outer.yx * inner.tx + outer.yy * inner.ty + outer.ty};
    }

    // None when the map collapses the plane (a zero scale).
    std::optional<Affine2> Inverse() const {
        const float determinant = xx * yy - xy * yx;
        if (determinant == 0.0f || !std::isfinite(determinant)) {
            return std::nullopt;
        }
        const float ixx = yy / determinant;
        const float ixy = -xy / determinant;
        const float iyx = -yx / determinant;
        const float iyy = xx / determinant;
        return Affine2{ixx, ixy, iyx, iyy, -(ixx * tx + ixy * ty), -(iyx * tx + iyy * ty)};
    }
};

}  // namespace ui
