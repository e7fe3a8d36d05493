#pragma once

#include "ecs/Contexts.h"
#include "platform/sdk/EngineAnalytics.h"
#include "services/startup/OutsideStartUpSystem.h"

namespace tessera {

// Switches the engine's analytics service: collection, device statistics and performance
// reporting on, user tracking unlimited, all only with analytics consent. Finishes within its turn.
class InitEngineAnalyticsSystem final : public OutsideStartUpSystem {
  public:
    InitEngineAnalyticsSystem(Contexts& contexts, engine::Host& host, sdk::EngineAnalytics& analytics);

  protected:
    void StartUp() override;

  private:
    sdk::EngineAnalytics& _analytics;
};

}  // namespace tessera
