#pragma once

#include <memory>
#include <vector>

#include "platform/math/Vector.h"

class btDiscreteDynamicsWorld;

namespace engine {
class Host;
}

namespace physics {

class Body;

// The rigid-body simulation (Bullet) of the scene objects that carry a Body. It becomes its host's
// fixed stepper, so that it steps at the host's fixed rate; it must not outlive the host. At most
// one world is alive at a time; it is PhysicsWorld::current() while it lives.
class PhysicsWorld {
  public:
    static constexpr math::Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    explicit PhysicsWorld(engine::Host& host);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    // The bodies stay on their objects, no longer simulated.
    ~PhysicsWorld();

    static PhysicsWorld* current() { return current_; }

    math::Vector3 gravity() const { return gravity_; }
    // A gravity that is not finite is logged and ignored.
    void setGravity(math::Vector3 gravity);

    // One step of `deltaTime` seconds: the bodies take their objects' poses and colliders, Bullet
    // moves them, and the dynamic ones write their poses back. A step of no time, a negative or
    // a non-finite one does nothing.
    void Step(float deltaTime);

    // The bodies in the simulation.
    int bodyCount() const;

  private:
    friend class Body;
    struct Bullet;

    void Join(Body& body);
    void Leave(Body& body);
    btDiscreteDynamicsWorld& dynamics();

    static inline PhysicsWorld* current_ = nullptr;

    engine::Host& host_;
    std::unique_ptr<Bullet> bullet_;
    std::vector<Body*> bodies_;
    math::Vector3 gravity_;
};

}  // namespace physics
