#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Once consent is settled (ContinueWithGdprConsent), loads every scene of the scene configuration's
// range additively, flagged Preloading. Runs once: nothing happens after all scenes are preloaded.
// The range is checked with the configuration; a build index without a scene is skipped (the host
// logs it).
class PreloadScenesFromBuildSettingsSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    explicit PreloadScenesFromBuildSettingsSystem(Contexts& contexts);
    using ReactiveSystem::Execute;

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    AppContext& _app;
    ConfigContext& _config;
};

}  // namespace tessera
