#pragma once

#include <string_view>

#include "ecs/Contexts.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Turns the single consent of older installs into the three current decisions, once, before they
// are loaded: an old 2 meant consent to everything and becomes OptIn for each decision not saved
// yet. The old key is deleted afterwards.
class GdprMigration0390System final : public ecs::IInitializeSystem {
  public:
    static constexpr std::string_view OldKey = "Tessera.Gdpr.Consent";

    explicit GdprMigration0390System(Contexts& contexts);

    void Initialize() override;

    // Writes OptIn under explicitKey when the old consent is 2 and explicitKey holds no decision yet.
    static void Migrate(std::string_view explicitKey);
};

}  // namespace tessera
