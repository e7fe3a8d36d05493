#include "app/scenes/PreloadScenesFromBuildSettingsSystem.h"

#include <cstdint>
#include <string>

#include "app/config/ConfigError.h"
#include "app/config/ISceneConfig.h"
#include "app/scenes/ScenesContextExtension.h"

namespace tessera {

PreloadScenesFromBuildSettingsSystem::PreloadScenesFromBuildSettingsSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.app().CreateCollector(AppMatcher::ContinueWithGdprConsent(), ecs::GroupEvent::Added)),
      _app(contexts.app()),
      _config(contexts.config()) {}

void PreloadScenesFromBuildSettingsSystem::Initialize() {
    const ISceneConfig& scenes = *_config.scene();
    if (scenes.EndIndex() <= scenes.StartIndex()) {
        throw ConfigError("The scene configuration preloads no scene: EndIndex " +
                          std::to_string(scenes.EndIndex()) + " is not above StartIndex " +
                          std::to_string(scenes.StartIndex()));
    }
}

bool PreloadScenesFromBuildSettingsSystem::Filter(AppEntity* entity) {
    return entity->isContinueWithGdprConsent() && !_app.areAllScenesPreloaded();
}

void PreloadScenesFromBuildSettingsSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    std::string missing;
    for (std::int32_t index = _config.scene()->StartIndex(); index < _config.scene()->EndIndex(); ++index) {
        if (AppEntity* load =
                ScenesContextExtension::LoadSceneAsync(_app, index, engine::LoadSceneMode::Additive)) {
            load->isPreloading(true);
        } else {
            missing += (missing.empty() ? "" : ", ") + std::to_string(index);
        }
    }
    if (!missing.empty()) {
        throw ConfigError("The scene configuration names build indices without a scene: " + missing);
    }
}

}  // namespace tessera
