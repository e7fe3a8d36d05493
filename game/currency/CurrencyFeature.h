#pragma once

#include "ecs/Contexts.h"
#include "ecs/Feature.h"

namespace tessera {

// The coin balance and its saved preference, the level's reward, and the collect requests with their
// flying coins.
class CurrencyFeature final : public Feature {
  public:
    explicit CurrencyFeature(Contexts& contexts);
};

}  // namespace tessera
