#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace math {

// A map of points in 3D: a linear part, given by its rows, then a move by `offset`.
struct AffineMap {
    Vector3 row0{1.0f, 0.0f, 0.0f};
    Vector3 row1{0.0f, 1.0f, 0.0f};
    Vector3 row2{0.0f, 0.0f, 1.0f};
    Vector3 offset;

    constexpr Vector3 Apply(Vector3 point) const {
        return Vector3{Dot(row0, point), Dot(row1, point), Dot(row2, point)} + offset;
    }

    // This map applied after `first`.
    constexpr AffineMap After(const AffineMap& first) const {
        const auto row = [&first](Vector3 r) {
            return first.row0 * r.x + first.row1 * r.y + first.row2 * r.z;
        };
        return {row(row0), row(row1), row(row2), Apply(first.offset)};
    }

    // Scales by `scale`, then rotates by `rotation`, then moves by `position`.
    static constexpr AffineMap Placing(Vector3 position, Quaternion rotation, Vector3 scale) {
        const Vector3 x = rotation * Vector3{scale.x, 0.0f, 0.0f};
        const Vector3 y = rotation * Vector3{0.0f, scale.y, 0.0f};
        const Vector3 z = rotation * Vector3{0.0f, 0.0f, scale.z};
        return {{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}, position};
    }

    // The reverse of Placing; an axis of zero scale maps to 0.
    static constexpr AffineMap Unplacing(Vector3 position, Quaternion rotation, Vector3 scale) {
        const auto row = [rotation](Vector3 axis, float length) {
            return length == 0.0f ? Vector3{} : rotation * axis / length;
        };
        AffineMap map{row(Vector3::right(), scale.x), row(Vector3::up(), scale.y),
                      row(Vector3::forward(), scale.z), Vector3{}};
        map.offset = -map.Apply(position);
        return map;
    }
};

}  // namespace math
