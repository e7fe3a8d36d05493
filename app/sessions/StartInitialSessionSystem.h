#pragma once

#include <functional>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Starts the first session of the launch when all services are initialized and reports its start.
class StartInitialSessionSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    StartInitialSessionSystem(Contexts& contexts, std::function<void()> trackSessionStart);
    using ReactiveSystem::Execute;

  protected:
    bool Filter(AppEntity* entity) override;
    // SessionStart = the current UTC time, then the start is reported.
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    AppContext& _app;
    std::function<void()> _trackSessionStart;
};

}  // namespace tessera
