#pragma once

#include <utility>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/events/game/GameListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"

namespace engine {
class Scene;
}
namespace particles {
class ParticleSystem;
}

namespace tessera {

// The confetti of a completed level: WinParticlesDelay seconds (unscaled) after LevelComplete every
// particle system bursts WinParticlesCount particles, with a medium impact and the confetti sound
// at volume 0.6. A level start before then cancels it.
class LevelCompleteParticles final : public engine::Behaviour,
                                     public IAnyLevelCompleteListener,
                                     public IAnyLevelCompleteRemovedListener {
  public:
    static constexpr float ConfettiVolume = 0.6f;

    explicit LevelCompleteParticles(std::vector<particles::ParticleSystem*> particles)
        : Particles(std::move(particles)) {}

    void OnAnyLevelComplete(GameEntity* entity) override;
    void OnAnyLevelCompleteRemoved(GameEntity* entity) override;

    const std::vector<particles::ParticleSystem*> Particles;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Burst();

    Contexts* _contexts = nullptr;
    ecs::EntityHandle _listener;
    tween::Tween _pendingBurst;
};

// The confetti object of the game scene: two bursts over the stack.
LevelCompleteParticles& CreateLevelCompleteParticles(engine::Scene& scene);

}  // namespace tessera
