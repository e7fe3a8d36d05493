#pragma once

#include <string_view>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Loads whether the app was rated into AppRated and saves every change of it.
class AppRatingUserDataSystem final : public ecs::IInitializeSystem, public ecs::ReactiveSystem<AppEntity> {
  public:
    // 1 once the app was rated, else 0.
    static constexpr std::string_view Key = "Tessera.AppRating.IsAppRated";

    explicit AppRatingUserDataSystem(Contexts& contexts);

    // Sets AppRated when the saved value (0 when absent) is exactly 1.
    void Initialize() override;

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    AppContext& _context;
};

}  // namespace tessera
