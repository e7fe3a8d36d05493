/*
 * Places, launches and dresses one piece of debris in a single call. It uses the rigidbody,
 * renderer and filter from Fields without null checks, so all three must be set when the view is
 * built.
 */
#include "game/destructible/PhysicsParticleView.h"

#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/physics/Rigidbody.h"

namespace tessera {

void PhysicsParticleView::Setup(math::Vector3 position, math::Vector3 scale, math::Vector3 velocity,
                                const std::string& material, std::shared_ptr<const mesh::Mesh> mesh) {
    transform().setPosition(position);
    transform().setLocalScale(scale);
    _fields.Rigidbody->setVelocity(velocity);
    _fields.MeshRenderer->setMaterial(material);
    _fields.MeshFilter->setMesh(std::move(mesh));
}

}  // namespace tessera
