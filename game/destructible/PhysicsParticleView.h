#pragma once

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector.h"

namespace mesh {
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace mesh
namespace physics {
class Rigidbody;
}

namespace tessera {

// A piece of debris thrown off a cracking stack layer.
class PhysicsParticleView final : public engine::Behaviour {
  public:
    struct Fields {
        physics::Rigidbody* Rigidbody = nullptr;
        mesh::MeshRenderer* MeshRenderer = nullptr;
        mesh::MeshFilter* MeshFilter = nullptr;
    };

    explicit PhysicsParticleView(Fields fields) : _fields(fields) {}

    // Puts the piece at the world position with the local scale, sets it flying with the velocity
    // and gives it the look.
    void Setup(math::Vector3 position, math::Vector3 scale, math::Vector3 velocity,
               const std::string& material, std::shared_ptr<const mesh::Mesh> mesh);

    physics::Rigidbody& rigidbody() const { return *_fields.Rigidbody; }

  private:
    Fields _fields;
};

}  // namespace tessera
