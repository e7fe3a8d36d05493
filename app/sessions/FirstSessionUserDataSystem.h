#pragma once

#include <string_view>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Sets FirstSession on the first launch on the device, and saves that the app has been launched
// whenever the flag changes.
class FirstSessionUserDataSystem final : public ecs::IInitializeSystem,
                                         public ecs::ReactiveSystem<AppEntity> {
  public:
    // Written as 0; only its presence counts.
    static constexpr std::string_view Key = "Tessera.Session.FirstSession";

    explicit FirstSessionUserDataSystem(Contexts& contexts);
    using ReactiveSystem::Execute;

    // Sets FirstSession when the key is absent.
    void Initialize() override;

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    AppContext& _app;
};

}  // namespace tessera
