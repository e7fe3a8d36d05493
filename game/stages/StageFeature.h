#pragma once

#include <cstdint>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Every level starts at the first strike: Stage 0, MaxStage 2.
class ResetStageSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    // A level has the strikes 0 to LastStage.
    static constexpr std::int32_t LastStage = 2;

    explicit ResetStageSystem(Contexts& contexts);

  protected:
    bool Filter(GameEntity* entity) override { return entity->hasStartLevel(); }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    GameContext& _context;
};

// After a strike (StageComplete; once per pass however many ended in it): a stack without hit
// points completes the level, else a strike past MaxStage fails it, else the next strike begins.
class StageSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit StageSystem(Contexts& contexts);

  protected:
    bool Filter(GameEntity* entity) override { return entity->isStageComplete(); }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    GameContext& _context;
};

class StageFeature final : public Feature {
  public:
    explicit StageFeature(Contexts& contexts);
};

}  // namespace tessera
