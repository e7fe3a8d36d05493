#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace particles {
class ParticleSystem;
}

namespace tessera {

class StackableObjectView;

// The layers of the stack, bottom first, and the dust of each impact.
class StackView2 final : public engine::Behaviour {
  public:
    static constexpr int ImpactBurst = 10;

    explicit StackView2(particles::ParticleSystem& impactParticles) : ImpactParticles(impactParticles) {}

    // Builds `stackSize` layers from the resource `layerTemplate`, in place of any it had, and
    // spreads the impact dust over their height.
    void Setup(std::int32_t stackSize, const std::string& layerTemplate);
    // Cracks the layers above the intact part left by `percentage` of the hit points (at least
    // one layer stays while any remain; every layer cracks, fatally, once none remain), and
    // bursts the dust.
    void SetDamage(float percentage);

    const std::vector<StackableObjectView*>& planks() const { return _planks; }

    particles::ParticleSystem& ImpactParticles;

  private:
    std::vector<StackableObjectView*> _planks;
    std::int32_t _stackSize = 0;
};

}  // namespace tessera
