#pragma once

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "game/levels/LevelBlockAdsSystem.h"

namespace tessera {

// Level progression: the two saved counters, the provider, level starts, the highest level's
// clamp and the advert block.
class LevelFeature final : public Feature {
  public:
    LevelFeature(Contexts& contexts, InterstitialBlocking blocking);
};

}  // namespace tessera
