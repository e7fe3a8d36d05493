#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Opens the loading overlay, the pooled app canvas view "AsyncLoading", when the App flag
// AsyncLoading is set; the overlay closes itself when the flag goes.
class AsyncLoadingSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    static constexpr const char* AssetName = "AsyncLoading";

    explicit AsyncLoadingSystem(Contexts& contexts);
    using ReactiveSystem::Execute;

  protected:
    bool Filter(AppEntity* entity) override;
    // One request, whatever the number of entities.
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    GameContext& _game;
};

}  // namespace tessera
