#pragma once

#include <string_view>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/Matcher.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Loads one saved consent decision into its unique App component and saves every change of it.
// Absent, the decision is OptOut for a user affected by GDPR and NotAffected for anyone else; a
// saved value outside 0..2 is logged and read as that default, so it never counts as consent for
// a user who has to give it.
class GdprUserDataSystem : public ecs::IInitializeSystem, public ecs::ReactiveSystem<AppEntity> {
  public:
    // How the system reaches its component.
    struct Decision {
        std::string_view key;
        const ecs::Matcher& (*matcher)();
        GdprStatus (*read)(AppEntity& entity);
        void (*set)(AppContext& context, GdprStatus value);
    };

    void Initialize() final;

  protected:
    GdprUserDataSystem(Contexts& contexts, const Decision& decision);

    bool Filter(AppEntity* entity) final;
    void Execute(std::vector<AppEntity*>& entities) final;

  private:
    AppContext& _context;
    const Decision _decision;
};

class GdprAdvertisingUserDataSystem final : public GdprUserDataSystem {
  public:
    static constexpr std::string_view Key = "Tessera.Gdpr.Consent.Advertising";
    explicit GdprAdvertisingUserDataSystem(Contexts& contexts);
};

class GdprAnalyticsUserDataSystem final : public GdprUserDataSystem {
  public:
    static constexpr std::string_view Key = "Tessera.Gdpr.Consent.Analytics";
    explicit GdprAnalyticsUserDataSystem(Contexts& contexts);
};

class GdprAgeUserDataSystem final : public GdprUserDataSystem {
  public:
    static constexpr std::string_view Key = "Tessera.Gdpr.Consent.Age";
    explicit GdprAgeUserDataSystem(Contexts& contexts);
};

}  // namespace tessera
