#pragma once

#include "platform/engine/Behaviour.h"

namespace physics {
class Rigidbody;
}

namespace tessera {

// A broken piece of a stack layer: it waits kinematic in its place until the layer's crack kicks
// it loose.
class ImpactHandler final : public engine::Behaviour {
  public:
    ImpactHandler(physics::Rigidbody& rigidbody, float lateralForce, float verticalForce)
        : LateralForce(lateralForce), VerticalForce(verticalForce), _rigidbody(rigidbody) {}

    // Lets the body move and kicks it: a velocity change of (LateralForce, VerticalForce, 0) and an
    // angular one of (a random whole number from -5 to 4, 0, LateralForce x 0.5).
    void Trigger();

    float LateralForce;
    float VerticalForce;

  protected:
    void Awake() override;

  private:
    physics::Rigidbody& _rigidbody;
};

}  // namespace tessera
