#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Sets AppInitialized in the pass in which the second of AllServicesInitialized and
// AllScenesPreloaded is set, whichever comes first.
class AppInitializedSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    explicit AppInitializedSystem(Contexts& contexts);
    using ReactiveSystem::Execute;

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    AppContext& _app;
};

}  // namespace tessera
