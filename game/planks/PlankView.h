#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/planks/PlankVisualData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/Resources.h"

namespace engine {
class Transform;
}
namespace mesh {
class MeshRenderer;
}
namespace physics {
class Rigidbody;
}

namespace tessera {

// One plank of a plank stack: whole until it cracks, then two pieces thrown apart, its separators
// falling and a spray of debris.
class PlankView final : public engine::Behaviour {
  public:
    // The shader value that shifts each plank's texture a little.
    static constexpr std::string_view FixedOffset = "_FixedOffset";

    struct Fields {
        engine::Transform* Plank = nullptr;              // the whole plank
        std::vector<physics::Rigidbody*> CrackedPieces;  // pieces 0 (left) and 1 (right) are used
        std::vector<physics::Rigidbody*> Separators;
        std::vector<mesh::MeshRenderer*> Renderers;
        // Each piece: a rigid body with a mesh renderer.
        std::optional<engine::Prefab> Debris;
    };

    // Throws std::invalid_argument without the whole plank, two cracked pieces or the debris.
    explicit PlankView(Fields fields);

    // Builds plank `stackIndex` of a stack of planks `plankThickness` apart.
    void Setup(std::int32_t stackIndex, float plankThickness, PlankVisualData visualData);
    // Shows the pieces (thrown by physics) instead of the whole plank, or the whole plank.
    void SetCrackedPieces(bool isActive);
    // Cracks the plank once; later calls do nothing. `isFatal` is not used.
    void Crack(bool isFatal);
    bool IsCracked() const { return _isCracked; }

  private:
    void SprayDebris();

    Fields _fields;
    bool _isCracked = false;
    float _xSize = 0.0f;
    float _ySize = 0.0f;
    float _zSize = 0.0f;
    PlankVisualData _visualData;
    engine::MaterialPropertyBlock _mpb;
    std::int32_t _stackIndex = 0;
};

}  // namespace tessera
