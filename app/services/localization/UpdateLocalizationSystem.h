#pragma once

#include <memory>
#include <vector>

#include "app/config/TextResources.h"
#include "app/services/localization/Localization.h"
#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Rebuilds the texts from "base" and the resource named by the language whenever Language is set
// or replaced, once per batch, and replaces the App's Localization with them. A missing language
// resource leaves only the base texts; a missing "base" or an invalid text is logged and keeps the
// previous Localization. The system owns the Localization; the component holds a handle to it,
// which reads as gone once the system is destroyed (at quit).
class UpdateLocalizationSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    using ReactiveSystem::Execute;

    static constexpr std::string_view kBaseResource = "base";

    UpdateLocalizationSystem(Contexts& contexts, TextResources resources);

  protected:
    bool Filter(AppEntity* entity) override { return entity->hasLanguage(); }
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    std::shared_ptr<Localization> Build(const std::string& language) const;

    Contexts& _contexts;
    TextResources _resources;
    std::shared_ptr<Localization> _localization;
};

}  // namespace tessera
