/*
 * Holds a piece still from Awake until Trigger, which makes the body dynamic before kicking it,
 * since forces don't move a kinematic body. The velocity changes don't depend on mass.
 */
#include "game/destructible/ImpactHandler.h"

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace tessera {

void ImpactHandler::Awake() { _rigidbody.setKinematic(true); }

void ImpactHandler::Trigger() {
    _rigidbody.setKinematic(false);
    _rigidbody.AddForce({LateralForce, VerticalForce, 0.0f}, physics::ForceMode::VelocityChange);
    const auto spin = static_cast<float>(sceneObject().host().random().Range(-5, 5));
    _rigidbody.AddTorque({spin, 0.0f, LateralForce * 0.5f}, physics::ForceMode::VelocityChange);
}

}  // namespace tessera
