#pragma once

#include <memory>
#include <vector>

#include "ecs/Contexts.h"
#include "game/levels/ILevelProvider.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Installs the level provider as LevelProvider and initializes it; initializes it again whenever
// an Input entity gets InitializeLevelProvider. Owns the provider for the rest of the run.
class InitializeLevelProviderSystem final : public ecs::IInitializeSystem,
                                            public ecs::ReactiveSystem<InputEntity> {
  public:
    explicit InitializeLevelProviderSystem(Contexts& contexts);

    void Initialize() override;

  protected:
    bool Filter(InputEntity* entity) override { return entity->isInitializeLevelProvider(); }
    void Execute(std::vector<InputEntity*>& entities) override;

  private:
    Contexts& _contexts;
    std::unique_ptr<ILevelProvider> _provider;
};

}  // namespace tessera
