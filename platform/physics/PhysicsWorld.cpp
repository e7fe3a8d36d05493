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

// Bullet's world without continuous collision detection, which no body asks for (none sets a
// motion threshold): it makes no predictive contacts, and so predicts no body's motion for them.
class DiscreteDynamics final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    void createPredictiveContacts(btScalar /*timeStep*/) override { releasePredictiveContacts(); }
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
