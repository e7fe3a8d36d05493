/*
 * Adds the systems in the order a load moves through them: requested, polled until it has Scene,
 * then counted as preloaded.
 */
#include "app/scenes/SceneFeature.h"

#include <memory>

#include "app/scenes/AllScenesPreloadedSystem.h"
#include "app/scenes/LoadSceneAsyncSystem.h"
#include "app/scenes/PreloadScenesFromBuildSettingsSystem.h"

namespace tessera {

SceneFeature::SceneFeature(Contexts& contexts) : Feature("SceneFeature") {
    Add(std::make_unique<PreloadScenesFromBuildSettingsSystem>(contexts));
    Add(std::make_unique<LoadSceneAsyncSystem>(contexts));
    Add(std::make_unique<AllScenesPreloadedSystem>(contexts));
}

}  // namespace tessera
