#pragma once

#include "ecs/Contexts.h"
#include "ecs/Feature.h"

namespace tessera {

// Sessions: FirstSessionUserDataSystem, LastSessionUserDataSystem, StartInitialSessionSystem,
// SessionSystem, in this order.
class SessionFeature final : public Feature {
  public:
    explicit SessionFeature(Contexts& contexts);
};

}  // namespace tessera
