#pragma once

#include "ecs/Contexts.h"
#include "ecs/Feature.h"

namespace tessera {

// Scene preloading: PreloadScenesFromBuildSettingsSystem, LoadSceneAsyncSystem,
// AllScenesPreloadedSystem, in this order.
class SceneFeature final : public Feature {
  public:
    explicit SceneFeature(Contexts& contexts);
};

}  // namespace tessera
