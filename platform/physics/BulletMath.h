/*
 * Carries vectors, quaternions and poses to Bullet and back component by component, with no change
 * of axes or units; nothing is normalized or checked here.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

// Conversions between our value types and Bullet's (both single precision).
namespace physics {

inline btVector3 ToBullet(math::Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(math::Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(math::Vector3 position, math::Quaternion rotation) {
    // Bullet takes the rotation first, the reverse of this function's parameters.
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline math::Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline math::Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace physics
