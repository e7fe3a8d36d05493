#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Creates a power indicator (PowerIndicator, Asset "PowerIndicatorView") in every pass that
// starts a level; the level provider retires it with its level.
class CreatePowerIndicatorSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    static constexpr const char* Asset = "PowerIndicatorView";

    explicit CreatePowerIndicatorSystem(Contexts& contexts);

  protected:
    bool Filter(GameEntity* entity) override { return entity->hasStartLevel(); }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    GameContext& _context;
};

class PowerIndicatorFeature final : public Feature {
  public:
    explicit PowerIndicatorFeature(Contexts& contexts);
};

}  // namespace tessera
