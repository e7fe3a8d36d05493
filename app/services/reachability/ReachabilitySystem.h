#pragma once

#include <vector>

#include "app/services/reachability/ReachabilityService.h"
#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Starts polling reachability once all services are initialized, when the app configuration's
// UseReachability is on.
class ReachabilitySystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    ReachabilitySystem(Contexts& contexts, ReachabilityService& service);
    using ReactiveSystem::Execute;

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    ConfigContext& _config;
    ReachabilityService& _service;
};

}  // namespace tessera
