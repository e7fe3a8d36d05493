#pragma once

#include <string_view>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Loads the player's vibration choice into VibrationEnabled and saves every change of it.
class VibrationUserDataSystem final : public ecs::IInitializeSystem, public ecs::ReactiveSystem<AppEntity> {
  public:
    // 1 while vibration is on, 0 while it is off.
    static constexpr std::string_view Key = "Tessera.Vibration.Enabled";

    explicit VibrationUserDataSystem(Contexts& contexts);

    // Sets VibrationEnabled when the saved value (1 when absent) is exactly 1.
    void Initialize() override;

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    AppContext& _context;
};

}  // namespace tessera
