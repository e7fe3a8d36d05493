#pragma once

#include "app/sessions/SessionTracking.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"

namespace tessera {

// Sessions: FirstSessionUserDataSystem, LastSessionUserDataSystem, StartInitialSessionSystem,
// SessionSystem, in this order. Session starts and ends go to `tracking`.
class SessionFeature final : public Feature {
  public:
    explicit SessionFeature(Contexts& contexts, const SessionTracking& tracking = {});
};

}  // namespace tessera
