#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "game/levels/LevelOrder.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Requests the current level at start; starts the level of the last request of each pass (earlier
// ones are dropped, every request entity is retired): cleans up the previous level, sets
// LevelReused and CurrentLevel, and has the provider create the new one.
class StartLevelSystem final : public ecs::IInitializeSystem, public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit StartLevelSystem(Contexts& contexts);

    void Initialize() override;

  protected:
    bool Filter(GameEntity* entity) override { return entity->hasStartLevel(); }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    Contexts& _contexts;
    LevelOrder _order;
};

}  // namespace tessera
