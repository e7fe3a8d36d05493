#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/Host.h"
#include "platform/physics/Body.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Finite.h"

namespace physics {

namespace {

// Contact solver passes per step, as many as the engines of mobile games take by default.
constexpr int kSolverIterations = 6;

// Bullet fills its pools of contact manifolds and collision algorithms when it is created; a game
// scene has tens of bodies in contact, not thousands, and beyond the pools Bullet allocates more.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// The share of its velocity that a body keeps over a step under a damping, (1 - damping)^timeStep
// as Bullet damps, worked out once for a run of bodies with the same damping (the bodies of a game
// usually share theirs): the power is most of what damping costs. No damping keeps it all.
class Retention {
  public:
    explicit Retention(btScalar timeStep) : timeStep_(timeStep) {}

    btScalar Under(btScalar damping) {
        if (damping != damping_) {
            damping_ = damping;
            retained_ = btPow(btScalar(1) - damping, timeStep_);
        }
        return retained_;
    }

  private:
    btScalar timeStep_;
    btScalar damping_ = 0.0f;
    btScalar retained_ = 1.0f;
};

// Bullet's world without continuous collision detection, which no body asks for (none sets a
// motion threshold): it makes no predictive contacts, and the broadphase bounds each body by its
// pose rather than by its motion over the step, so that no body's motion is predicted for either.
class DiscreteDynamics final : public btDiscreteDynamicsWorld {
  public:
    DiscreteDynamics(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                     btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
        getDispatchInfo().m_useContinuous = false;
    }

  protected:
    void createPredictiveContacts(btScalar /*timeStep*/) override { releasePredictiveContacts(); }

    // Bullet's damping of each dynamic body (no body of ours has Bullet's additional damping). Bullet
    // also predicts each pose here, which only continuous collision reads.
    void predictUnconstraintMotion(btScalar timeStep) override {
        Retention linear(timeStep);
        Retention angular(timeStep);
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            if (body.isStaticOrKinematicObject()) {
                continue;
            }
            body.setLinearVelocity(body.getLinearVelocity() * linear.Under(body.getLinearDamping()));
            body.setAngularVelocity(body.getAngularVelocity() * angular.Under(body.getAngularDamping()));
        }
    }

    // Bullet writes the poses of moving bodies to their motion states; only a kinematic body has one
    // (its target, see Body::Configure), which Bullet reads and never writes.
    void synchronizeMotionStates() override {}
};

}  // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DiscreteDynamics dynamics{&dispatcher, &broadphase, &solver, &configuration};
};

PhysicsWorld::PhysicsWorld(engine::Host& host) : host_(host), bullet_(std::make_unique<Bullet>()) {
    if (current_ != nullptr) {
        throw std::logic_error("physics::PhysicsWorld: another world is alive");
    }
    current_ = this;
    setGravity(kDefaultGravity);
    bullet_->dynamics.getSolverInfo().m_numIterations = kSolverIterations;
    host_.setFixedStepper([this](float deltaTime) { Step(deltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    host_.setFixedStepper({});
    for (Body* body : bodies_) {
        bullet_->dynamics.removeRigidBody(&body->bullet());
        body->ForgetWorld();
    }
    current_ = nullptr;
}

void PhysicsWorld::setGravity(math::Vector3 gravity) {
    if (!IsFinite(gravity)) {
        host_.console().LogError("PhysicsWorld: ignored a gravity that is not finite");
        return;
    }
    gravity_ = gravity;
    bullet_->dynamics.setGravity(ToBullet(gravity));
}

void PhysicsWorld::Step(float deltaTime) {
    if (!(deltaTime > 0.0f && std::isfinite(deltaTime))) {
        return;
    }
    for (Body* body : bodies_) {
        body->PrepareStep();
    }
    bullet_->dynamics.stepSimulation(deltaTime, /*maxSubSteps=*/0);
    for (Body* body : bodies_) {
        body->FinishStep();
    }
}

int PhysicsWorld::bodyCount() const { return bullet_->dynamics.getNumCollisionObjects(); }

void PhysicsWorld::Join(Body& body) {
    body.world_ = this;
    body.worldIndex_ = bodies_.size();
    bodies_.push_back(&body);
    bullet_->dynamics.addRigidBody(&body.bullet());
}

void PhysicsWorld::Leave(Body& body) {
    bullet_->dynamics.removeRigidBody(&body.bullet());
    Body* last = bodies_.back();
    bodies_[body.worldIndex_] = last;
    last->worldIndex_ = body.worldIndex_;
    bodies_.pop_back();
    body.world_ = nullptr;
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamics() { return bullet_->dynamics; }

}  // namespace physics
