/*
 * Turns the consent flag into one additive load per build index in the configured range;
 * LoadSceneAsyncSystem and AllScenesPreloadedSystem then follow those loads.
 */
#include "app/scenes/PreloadScenesFromBuildSettingsSystem.h"

#include <cstdint>

#include "app/config/ISceneConfig.h"
#include "app/scenes/ScenesContextExtension.h"

namespace tessera {

PreloadScenesFromBuildSettingsSystem::PreloadScenesFromBuildSettingsSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.app().CreateCollector(AppMatcher::ContinueWithGdprConsent(), ecs::GroupEvent::Added)),
      _app(contexts.app()),
      _config(contexts.config()) {}

bool PreloadScenesFromBuildSettingsSystem::Filter(AppEntity* entity) {
    return entity->isContinueWithGdprConsent() && !_app.areAllScenesPreloaded();
}

void PreloadScenesFromBuildSettingsSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    // EndIndex is exclusive: a range from 1 to 4 loads indexes 1, 2 and 3.
    for (std::int32_t index = _config.scene()->StartIndex(); index < _config.scene()->EndIndex(); ++index) {
        if (AppEntity* load =
                ScenesContextExtension::LoadSceneAsync(_app, index, engine::LoadSceneMode::Additive)) {
            // Set at once, before the load can gain Scene, because AllScenesPreloadedSystem
            // ignores entities without this flag.
            load->isPreloading(true);
        }
    }
}

}  // namespace tessera
