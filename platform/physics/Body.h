#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

class btRigidBody;
class btTransform;

namespace physics {

class PhysicsWorld;
struct BulletBody;

// What the physics world simulates of a scene object. Its shape is the first enabled box collider
// of its object, whose centre is its centre of mass (see ColliderShape); its pose is the object's
// world pose. Whenever it becomes live (enabled, its object active) it joins the current physics
// world (an error is logged when there is none); it leaves when it stops being live or is
// destroyed.
//
// Before each step the body takes its object's collider and pose: a pose set from code since the
// last step moves the body there (a kinematic body is carried there over the step, so that it
// pushes what lies in its way). After the step a dynamic body writes its pose to the transform.
class Body : public engine::Behaviour {
  public:
    ~Body() override;

    // Whether a physics world simulates it now.
    bool isSimulated() const { return world_ != nullptr; }

  protected:
    // Static: never moves by itself; kinematic: moved only from code, pushes dynamic bodies;
    // dynamic: moved by gravity, forces and contacts.
    enum class Motion { Static, Kinematic, Dynamic };

    explicit Body(Motion motion);

    Motion motion() const { return motion_; }
    void setMotion(Motion motion);
    // The mass a dynamic body has; greater than 0.
    float mass() const { return mass_; }
    void setMass(float mass);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);

    btRigidBody& bullet() const;
    // Logs an error naming the body's object.
    void LogError(const std::string& text) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    void PrepareStep();
    void FinishStep();
    // The world is going away.
    void ForgetWorld() { world_ = nullptr; }
    // Configures the body; one in the world leaves and rejoins the simulation around the change,
    // as Bullet requires.
    void Rebuild();
    // Gives Bullet's body the shape, motion, mass and gravity.
    void Configure();
    // Where the centre of mass is when the object has the pose.
    btTransform CentreOfMassAt(math::Vector3 position, math::Quaternion rotation) const;
    // Puts the body at the pose at once.
    void Place(math::Vector3 position, math::Quaternion rotation);

    std::unique_ptr<BulletBody> bullet_;
    PhysicsWorld* world_ = nullptr;
    std::size_t worldIndex_ = 0;
    Motion motion_;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    // The pose last taken from or written to the transform, and the transform's change count then:
    // while the count stays, the transform keeps that pose.
    math::Vector3 position_;
    math::Quaternion rotation_;
    std::uint64_t transformChanges_ = 0;
    bool poseRejected_ = false;  // the object's pose is not finite, and this was logged
};

}  // namespace physics
