#include "platform/physics/Body.h"

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BulletBody.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Finite.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

Body::Body(Motion motion) : bullet_(std::make_unique<BulletBody>()), motion_(motion) { Configure(); }

Body::~Body() {
    if (world_ != nullptr) {
        world_->Leave(*this);
    }
}

btRigidBody& Body::bullet() const { return bullet_->body; }

void Body::LogError(const std::string& text) const {
    sceneObject().host().console().LogError("Physics body of '" + sceneObject().name() + "': " + text);
}

void Body::setMotion(Motion motion) {
    if (motion == motion_) {
        return;
    }
    motion_ = motion;
    bullet_->body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    bullet_->body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    // A kinematic body's next target is where it is now.
    bullet_->motionState.setWorldTransform(bullet_->body.getWorldTransform());
    Rebuild();
}

void Body::setMass(float mass) {
    mass_ = mass;
    Rebuild();
}

void Body::setUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    Rebuild();
}

void Body::OnEnable() {
    PhysicsWorld* world = PhysicsWorld::current();
    if (world == nullptr) {
        LogError("not simulated: there is no physics world");
        return;
    }
    transformChanges_ = transform().changeCount();
    bullet_->shape.Sync(sceneObject(), transformChanges_);
    Configure();
    Place(transform().position(), transform().rotation());
    world->Join(*this);
}

void Body::OnDisable() {
    if (world_ != nullptr) {
        world_->Leave(*this);
    }
}

void Body::PrepareStep() {
    const engine::Transform& source = transform();
    const std::uint64_t changes = source.changeCount();
    if (bullet_->shape.Sync(sceneObject(), changes)) {
        Rebuild();
        Place(position_, rotation_);  // about the new centre of mass
    }
    if (changes == transformChanges_) {
        return;
    }
    transformChanges_ = changes;
    const math::Vector3 position = source.position();
    const math::Quaternion rotation = source.rotation();
    if (position == position_ && rotation == rotation_) {
        return;
    }
    if (!IsFinite(position) || !IsFinite(rotation)) {
        if (!poseRejected_) {
            LogError("its object's position or rotation is not finite; the body stays where it was");
        }
        poseRejected_ = true;
        return;
    }
    poseRejected_ = false;
    if (motion_ == Motion::Kinematic) {
        bullet_->motionState.setWorldTransform(CentreOfMassAt(position, rotation));
        position_ = position;
        rotation_ = rotation;
    } else {
        Place(position, rotation);
        bullet_->body.activate();
    }
}

void Body::FinishStep() {
    // Bullet leaves a sleeping body where it was, which is where its transform has it already.
    if (motion_ != Motion::Dynamic || !bullet_->body.isActive()) {
        return;
    }
    const btTransform& centreOfMass = bullet_->body.getWorldTransform();
    const btMatrix3x3& basis = centreOfMass.getBasis();
    btQuaternion rotation;
    basis.getRotation(rotation);
    engine::Transform& target = transform();
    const std::uint64_t placedAt = target.changeCount();
    target.SetWorldPose(FromBullet(centreOfMass.getOrigin() - basis * bullet_->shape.centre()),
                        FromBullet(rotation));
    // Read back: the transform may round what it was given through its parents.
    transformChanges_ = target.changeCount();
    bullet_->shape.ScaleKept(placedAt, transformChanges_);
    position_ = target.position();
    rotation_ = target.rotation();
}

void Body::Rebuild() {
    if (world_ != nullptr) {
        world_->dynamics().removeRigidBody(&bullet_->body);
    }
    Configure();
    if (world_ != nullptr) {
        world_->dynamics().addRigidBody(&bullet_->body);
    }
}

void Body::Configure() {
    btRigidBody& body = bullet_->body;
    body.setCollisionShape(&bullet_->shape.shape());
    // Only a kinematic body reads a motion state (its target); without one Bullet spends nothing
    // on keeping it for the others.
    body.setMotionState(motion_ == Motion::Kinematic ? &bullet_->motionState : nullptr);
    const bool dynamic = motion_ == Motion::Dynamic;
    // A mass of 0 makes Bullet mark the body static; the flags below say what it really is.
    body.setMassProps(dynamic ? mass_ : 0.0f,
                      dynamic ? bullet_->shape.Inertia(mass_) : btVector3(0.0f, 0.0f, 0.0f));
    body.updateInertiaTensor();
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (motion_ == Motion::Static) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else if (motion_ == Motion::Kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body.setCollisionFlags(flags);
    body.forceActivationState(motion_ == Motion::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0.0f);  // its time at rest starts again, or it could fall asleep at once
    // No gyroscopic forces, as the engines of mobile games apply none by default: a body spins at
    // the angular velocity it is given until contacts, torques or drag change it.
    body.setFlags(body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    if (dynamic && useGravity_) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);  // the world sets it on joining
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

btTransform Body::CentreOfMassAt(math::Vector3 position, math::Quaternion rotation) const {
    btTransform pose = ToBullet(position, rotation);
    pose.getOrigin() += pose.getBasis() * bullet_->shape.centre();
    return pose;
}

void Body::Place(math::Vector3 position, math::Quaternion rotation) {
    const btTransform pose = CentreOfMassAt(position, rotation);
    bullet_->body.setWorldTransform(pose);
    bullet_->body.setInterpolationWorldTransform(pose);
    bullet_->motionState.setWorldTransform(pose);
    position_ = position;
    rotation_ = rotation;
}

}  // namespace physics
