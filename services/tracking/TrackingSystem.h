#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "services/tracking/TrackingService.h"

namespace tessera {

// Once all services are initialized, hands the analytics decision to the tracking service:
// consent unless the player opted out of analytics (no decision at all counts as none given).
class TrackingSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    TrackingSystem(Contexts& contexts, TrackingService& service);
    using ReactiveSystem::Execute;

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    AppContext& _app;
    TrackingService& _service;
};

}  // namespace tessera
