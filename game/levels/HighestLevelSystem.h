#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Whenever CurrentLevel is set: HighestLevel = CurrentLevel clamped to [min(H, C), N - 1], the
// lower bound winning when the bounds cross.
class HighestLevelSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit HighestLevelSystem(Contexts& contexts);

  protected:
    bool Filter(GameEntity* entity) override { return entity->hasCurrentLevel(); }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    GameContext& _context;
};

}  // namespace tessera
