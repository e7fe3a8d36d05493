#pragma once

#include "ecs/Contexts.h"
#include "ecs/Feature.h"

namespace tessera {

// The game's systems, in execution order; the GameState context's events and cleanup run here, at
// the root list's "ViewBarrier" slot. Features of the game not built yet have no place here.
class GameSystems final : public Feature {
  public:
    // Needs AdService::Instance, which the levels block interstitials through, TrackingService::Instance
    // and the engine host, whose keys the debug strike reads.
    explicit GameSystems(Contexts& contexts);
};

// Inserted into "AfterEventsBarrier"; it holds no systems.
class GameAfterEventsSystems final : public Feature {
  public:
    explicit GameAfterEventsSystems(Contexts& /*contexts*/) : Feature("GameAfterEventsSystems") {}
};

}  // namespace tessera
