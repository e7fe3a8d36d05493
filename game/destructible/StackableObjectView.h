#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector.h"

namespace engine {
class Transform;
}
namespace mesh {
class Mesh;
}

namespace tessera {

class RendererContainer;

// One layer of the stack: whole (Default) until it cracks, then broken (Broken), throwing debris.
class StackableObjectView final : public engine::Behaviour {
  public:
    static constexpr int DebrisPieces = 10;
    static constexpr float DebrisMaxSpeed = 50.0f;

    struct Fields {
        engine::Transform* Default = nullptr;
        engine::Transform* Broken = nullptr;
        RendererContainer* DefaultContainer = nullptr;
        RendererContainer* BrokenContainer = nullptr;
        // The layer's box in its own space.
        math::Bounds Bounds;
        // The resource of one piece of debris, a PhysicsParticleView.
        std::string DebrisTemplate;
        std::string ParticleMaterial;
        std::shared_ptr<const mesh::Mesh> ParticleMesh;
    };

    explicit StackableObjectView(Fields fields) : _fields(std::move(fields)) {}

    math::Vector3 Size() const { return _fields.Bounds.size(); }
    float Thickness() const { return Size().y; }
    bool IsCracked() const { return _isCracked; }

    // Whole again, as layer `index` from the bottom: it fills the heights from index x Thickness
    // to one Thickness higher, turned half a turn or not plus up to 2 degrees either way, and
    // takes material `index` when both looks have as many materials.
    void Setup(std::int32_t index);
    // Throws debris (the first crack, or any fatal one), shows the broken look and kicks its
    // pieces.
    void Crack(bool isFatal);

  private:
    void ThrowDebris();

    Fields _fields;
    bool _isCracked = false;
};

}  // namespace tessera
