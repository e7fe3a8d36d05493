#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/config/ScriptableThemesConfig.h"
#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Selects the saved theme at start-up (or "Default" when the saved id names none) and saves the
// id of the current theme whenever ThemeConfig is set or replaced.
class ThemeUserDataSystem final : public ecs::ReactiveSystem<ConfigEntity>, public ecs::IInitializeSystem {
  public:
    using ReactiveSystem::Execute;

    static constexpr std::string_view kThemeIdKey = "Tessera.Theme.Id";
    static constexpr std::string_view kDefaultThemeId = ScriptableThemesConfig::kDefaultThemeId;

    // The saved theme id, or "Default" when none is saved.
    static std::string CurrentThemeId();

    explicit ThemeUserDataSystem(Contexts& contexts);

    // Throws ConfigError when neither the saved id nor "Default" names a theme entity.
    void Initialize() override;

  protected:
    bool Filter(ConfigEntity* entity) override { return entity->hasThemeConfig(); }
    void Execute(std::vector<ConfigEntity*>& entities) override;

  private:
    Contexts& _contexts;
};

}  // namespace tessera
