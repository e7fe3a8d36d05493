#pragma once

#include <cmath>
#include <utility>

#include "platform/math/Vector.h"
#include "platform/mesh/VectorOps.h"

namespace mesh {

// The points p with dot(normal, p) + distance = 0. The normal is kept at unit length.
class Plane {
  public:
    Plane(math::Vector3 normal, float distance) : normal_(Normalized(normal)), distance_(distance) {}
    Plane(math::Vector3 normal, math::Vector3 point)
        : normal_(Normalized(normal)), distance_(-Dot(normal_, point)) {}

    math::Vector3 normal() const { return normal_; }
    float distance() const { return distance_; }
    // A zero normal or a value that is not finite makes a plane that cuts nothing.
    bool isValid() const {
        return normal_ != math::Vector3::zero() && std::isfinite(Dot(normal_, normal_)) &&
               std::isfinite(distance_);
    }

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(math::Vector3 point) const { return Dot(normal_, point) + distance_; }

    friend constexpr bool operator==(const Plane& a, const Plane& b) = default;

  private:
    math::Vector3 normal_;
    float distance_;
};

// Two unit vectors u and v in the plane of `normal` (a unit vector), with u × v = normal.
inline std::pair<math::Vector3, math::Vector3> Tangents(math::Vector3 normal) {
    const math::Vector3 n = normal;
    const math::Vector3 axis = std::fabs(n.x) <= std::fabs(n.y) && std::fabs(n.x) <= std::fabs(n.z)
                                   ? math::Vector3::right()
                               : std::fabs(n.y) <= std::fabs(n.z) ? math::Vector3::up()
                                                                  : math::Vector3::forward();
    const math::Vector3 u = Normalized(Cross(axis, n));
    return {u, Cross(n, u)};
}

}  // namespace mesh
