#pragma once

#include "ecs/Contexts.h"
#include "ecs/Feature.h"

namespace tessera {

// The stack's hit points, the strikes on them, its number of layers and the height of its intact
// part.
class DestructibleFeature final : public Feature {
  public:
    explicit DestructibleFeature(Contexts& contexts);
};

}  // namespace tessera
