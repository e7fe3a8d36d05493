#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/physics/ColliderShape.h"

namespace physics {

// Bullet's side of a Body.
struct BulletBody {
    BulletBody() : body(btRigidBody::btRigidBodyConstructionInfo(1.0f, &motionState, &shape.shape())) {}

    ColliderShape shape;
    // Holds the target pose of a kinematic body for the next step.
    btDefaultMotionState motionState;
    btRigidBody body;
};

}  // namespace physics
