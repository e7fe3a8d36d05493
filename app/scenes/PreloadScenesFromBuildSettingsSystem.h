#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Once consent is settled (ContinueWithGdprConsent), loads every scene of the scene configuration's
// range additively, flagged Preloading. Runs once: nothing happens after all scenes are preloaded.
// A range that names no scene is a configuration error (ConfigError): an empty range is reported
// when the systems initialize, build indices without a scene when the preload starts (the others
// still load).
class PreloadScenesFromBuildSettingsSystem final : public ecs::IInitializeSystem,
                                                   public ecs::ReactiveSystem<AppEntity> {
  public:
    explicit PreloadScenesFromBuildSettingsSystem(Contexts& contexts);
    using ReactiveSystem::Execute;

    void Initialize() override;

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    AppContext& _app;
    ConfigContext& _config;
};

}  // namespace tessera
