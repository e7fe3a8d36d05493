#pragma once

#include <string_view>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Loads the start of the previous session into LastSessionStart; saves LastSessionStart whenever a
// session starts, and the current session's start at tear-down.
class LastSessionUserDataSystem final : public ecs::IInitializeSystem,
                                        public ecs::ReactiveSystem<AppEntity>,
                                        public ecs::ITearDownSystem {
  public:
    // The date-time's tick count (100 ns since 0001-01-01) as decimal text.
    static constexpr std::string_view Key = "Tessera.Session.LastSession";

    explicit LastSessionUserDataSystem(Contexts& contexts);
    using ReactiveSystem::Execute;

    // A saved value that is no tick count of the date-time range is logged and read as 0.
    void Initialize() override;
    void TearDown() override;

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    AppContext& _app;
};

}  // namespace tessera
