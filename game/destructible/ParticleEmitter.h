#pragma once

#include "platform/engine/Behaviour.h"

namespace particles {
class ParticleSystem;
}

namespace tessera {

// Bursts its particle system whenever it is enabled, such as the dust of a layer's broken look.
class ParticleEmitter final : public engine::Behaviour {
  public:
    explicit ParticleEmitter(particles::ParticleSystem& particleSystem) : _particleSystem(particleSystem) {}

    int EmitOnEnable = 10;
    // Whether the system keeps emitting over time once it wakes; it only bursts otherwise.
    bool PlayOnAwake = false;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    particles::ParticleSystem& _particleSystem;
};

}  // namespace tessera
