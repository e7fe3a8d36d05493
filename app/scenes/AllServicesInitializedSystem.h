#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Sets AllServicesInitialized once no pending initialization is left: checked when the systems
// initialize and whenever one is finished.
class AllServicesInitializedSystem final : public ecs::IInitializeSystem,
                                           public ecs::ReactiveSystem<AppEntity> {
  public:
    explicit AllServicesInitializedSystem(Contexts& contexts);
    using ReactiveSystem::Execute;

    void Initialize() override;

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    void SetWhenNonePending();

    AppContext& _app;
    ecs::Group<AppEntity>& _pending;
};

}  // namespace tessera
