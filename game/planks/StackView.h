#pragma once

#include <cstdint>
#include <vector>

#include "game/planks/PlankVisualData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WeakRef.h"

namespace particles {
class ParticleSystem;
}

namespace tessera {

class PlankView;

// A stack of planks that cracks from the top down as it takes damage.
class StackView final : public engine::Behaviour {
  public:
    struct Fields {
        particles::ParticleSystem* ImpactParticles =
            nullptr;                   // optional; a renderer beside it takes the material
        engine::Prefab PlankTemplate;  // its root carries a PlankView
    };

    explicit StackView(Fields fields) : _fields(std::move(fields)) {}

    // Adds `stackSize` planks, bottom first, `plankThickness` apart. A negative size is logged and
    // builds none.
    void Setup(std::int32_t stackSize, float plankThickness, const PlankVisualData& visualData);
    // Cracks every plank above the part still standing, `percentage` of the stack (see
    // FirstBrokenRow), and bursts the impact particles.
    void SetDamage(float percentage);

    // The planks, bottom first; a destroyed one reads as null.
    std::vector<PlankView*> planks() const;

  private:
    Fields _fields;
    std::vector<engine::WeakRef<PlankView>> _planks;
    std::int32_t _stackSize = 0;
};

}  // namespace tessera
