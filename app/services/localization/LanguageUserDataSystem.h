#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Starts the language from the system language and saves it whenever Language is set or
// replaced. The saved value is never read: every run starts with the system language.
class LanguageUserDataSystem final : public ecs::ReactiveSystem<AppEntity>, public ecs::IInitializeSystem {
  public:
    using ReactiveSystem::Execute;

    static constexpr std::string_view kLanguageKey = "Tessera.Localization.Language";

    LanguageUserDataSystem(Contexts& contexts, std::string systemLanguage);

    void Initialize() override;

  protected:
    bool Filter(AppEntity* entity) override { return entity->hasLanguage(); }
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    Contexts& _contexts;
    std::string _systemLanguage;
};

}  // namespace tessera
