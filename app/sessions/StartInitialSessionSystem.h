#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Starts the first session of the launch when all services are initialized.
class StartInitialSessionSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    explicit StartInitialSessionSystem(Contexts& contexts);
    using ReactiveSystem::Execute;

  protected:
    bool Filter(AppEntity* entity) override;
    // SessionStart = the current UTC time.
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    AppContext& _app;
};

}  // namespace tessera
