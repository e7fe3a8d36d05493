#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Clears Preloading on every preloaded scene that has loaded, and sets AllScenesPreloaded when no
// scene is preloading any more.
class AllScenesPreloadedSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    explicit AllScenesPreloadedSystem(Contexts& contexts);
    using ReactiveSystem::Execute;

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    AppContext& _app;
    ecs::Group<AppEntity>& _preloading;
};

}  // namespace tessera
