/*
 * Checks what callers hand to a dynamic or kinematic body and passes it on to the Bullet body
 * underneath. Bad masses, drags, velocities, forces and torques are logged and dropped before
 * Bullet sees them, so the earlier state stays. The pose goes through the object's transform,
 * while velocities and damping are kept in the Bullet body. Whatever changes the motion also wakes
 * the body, since Bullet does not move a sleeping one.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Finite.h"

namespace physics {
namespace {

using math::Vector3;

// The world inertia tensor applied to `v`; an axis of infinite inertia (0 inverse) counts as 0.
btVector3 WorldInertiaTimes(const btRigidBody& body, const btVector3& v) {
    // The inertia is diagonal only in the body's own axes, so the vector is turned into them,
    // divided by the inverse inertia and turned back. With an inverse of 0.5 about x, an unrotated
    // body turns (3, 0, 0) into (6, 0, 0).
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    const btVector3 inverse = body.getInvInertiaDiagLocal();
    btVector3 local = basis.transpose() * v;
    for (int axis = 0; axis < 3; ++axis) {
        local[axis] = inverse[axis] != 0.0f ? local[axis] / inverse[axis] : 0.0f;
    }
    return basis * local;
}

}  // namespace

Rigidbody::Rigidbody() : Body(Motion::Dynamic) { bullet().setDamping(0.0f, kDefaultAngularDrag); }

void Rigidbody::setMass(float mass) {
    // The negated test also refuses NaN, which fails the comparison.
    if (!(mass > 0.0f && std::isfinite(mass))) {
        LogError("the mass must be greater than 0; ignored " + std::to_string(mass));
        return;
    }
    Body::setMass(mass);
}

float Rigidbody::drag() const { return bullet().getLinearDamping(); }
float Rigidbody::angularDrag() const { return bullet().getAngularDamping(); }

void Rigidbody::setDrag(float drag) {
    if (AcceptsDrag(drag)) {
        // Bullet sets both dampings in one call, so the other one is passed back as it was.
        bullet().setDamping(drag, angularDrag());
    }
}

void Rigidbody::setAngularDrag(float drag) {
    if (AcceptsDrag(drag)) {
        bullet().setDamping(this->drag(), drag);
    }
}

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::setPosition(Vector3 position) { transform().setPosition(position); }
math::Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::setRotation(math::Quaternion rotation) { transform().setRotation(rotation); }

Vector3 Rigidbody::velocity() const { return FromBullet(bullet().getLinearVelocity()); }
Vector3 Rigidbody::angularVelocity() const { return FromBullet(bullet().getAngularVelocity()); }

void Rigidbody::setVelocity(Vector3 velocity) {
    if (Accepts(velocity, "velocity")) {
        bullet().setLinearVelocity(ToBullet(velocity));
        bullet().activate();
    }
}

void Rigidbody::setAngularVelocity(Vector3 velocity) {
    if (Accepts(velocity, "angular velocity")) {
        bullet().setAngularVelocity(ToBullet(velocity));
        bullet().activate();
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // The vector is checked first, so a bad one is logged even for a kinematic body.
    if (!Accepts(force, "force") || isKinematic()) {
        return;
    }
    btRigidBody& body = bullet();
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Cancels Bullet's division by the mass: at mass 2, an acceleration of 3 becomes a
            // force of 6.
            body.applyCentralForce(f * mass());
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + f);
            break;
    }
    body.activate();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!Accepts(torque, "torque") || isKinematic()) {
        return;
    }
    btRigidBody& body = bullet();
    const btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Cancels the inverse inertia that Bullet applies to a torque, in the same way as the
            // mass for a force.
            body.applyTorque(WorldInertiaTimes(body, t));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t);
            break;
    }
    body.activate();
}

bool Rigidbody::IsSleeping() const { return bullet().getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (isKinematic()) {
        return;
    }
    btRigidBody& body = bullet();
    // The velocities are cleared first, because a sleeping body keeps them and would move on with
    // them once woken.
    body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() { bullet().activate(); }

bool Rigidbody::Accepts(Vector3 value, std::string_view what) const {
    if (IsFinite(value)) {
        return true;
    }
    LogError("ignored a " + std::string(what) + " that is not finite");
    return false;
}

bool Rigidbody::AcceptsDrag(float drag) const {
    // NaN fails both comparisons, so it is refused as well.
    if (drag >= 0.0f && drag <= 1.0f) {
        return true;
    }
    LogError("a drag must lie between 0 and 1; ignored " + std::to_string(drag));
    return false;
}

}  // namespace physics
