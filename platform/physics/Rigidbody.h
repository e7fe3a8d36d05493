#pragma once

#include <string_view>

#include "platform/physics/Body.h"

namespace physics {

// How AddForce and AddTorque take their vector.
enum class ForceMode {
    Force,           // applied over the next step, through the mass (or inertia)
    Acceleration,    // applied over the next step, whatever the mass
    Impulse,         // a change of momentum, at once
    VelocityChange,  // a change of velocity, at once, whatever the mass
};

// A body that moves: dynamic (gravity, forces and contacts move it) or kinematic (moved from code
// only, through its transform, pushing dynamic bodies aside). Its position and rotation are its
// object's world pose. Bad values (a mass that is not greater than 0, a drag outside 0 to 1, a
// vector that is not finite) are logged and ignored.
class Rigidbody : public Body {
  public:
    Rigidbody();

    float mass() const { return Body::mass(); }
    void setMass(float mass);
    bool isKinematic() const { return motion() == Motion::Kinematic; }
    // Either way the body starts at rest.
    void setKinematic(bool kinematic) { setMotion(kinematic ? Motion::Kinematic : Motion::Dynamic); }
    bool useGravity() const { return Body::useGravity(); }
    void setUseGravity(bool useGravity) { Body::setUseGravity(useGravity); }

    // The share of its speed (angular speed) that the body loses each second, 0 to 1.
    float drag() const;
    void setDrag(float drag);
    float angularDrag() const;
    void setAngularDrag(float drag);

    math::Vector3 position() const;
    void setPosition(math::Vector3 position);
    math::Quaternion rotation() const;
    void setRotation(math::Quaternion rotation);

    math::Vector3 velocity() const;
    void setVelocity(math::Vector3 velocity);
    // Radians per second about each world axis.
    math::Vector3 angularVelocity() const;
    void setAngularVelocity(math::Vector3 velocity);

    // At the centre of mass. A kinematic body takes no forces.
    void AddForce(math::Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(math::Vector3 torque, ForceMode mode = ForceMode::Force);

    // A body at rest long enough stops being simulated until something touches or moves it.
    bool IsSleeping() const;
    // Stops it at once (a dynamic body).
    void Sleep();
    void WakeUp();

  private:
    static constexpr float kDefaultAngularDrag = 0.05f;

    bool Accepts(math::Vector3 value, std::string_view what) const;
    bool AcceptsDrag(float drag) const;
};

}  // namespace physics
