/*
 * Assembles the consent systems, with the migration ahead of the three others because it writes
 * the saved decisions that they read in their Initialize.
 */
#include "services/consent/GdprFeature.h"

#include <memory>

#include "services/consent/GdprMigration0390System.h"
#include "services/consent/GdprUserDataSystem.h"

namespace tessera {

GdprFeature::GdprFeature(Contexts& contexts) : Feature("GdprFeature") {
    Add(std::make_unique<GdprMigration0390System>(contexts));
    Add(std::make_unique<GdprAdvertisingUserDataSystem>(contexts));
    Add(std::make_unique<GdprAnalyticsUserDataSystem>(contexts));
    Add(std::make_unique<GdprAgeUserDataSystem>(contexts));
}

}  // namespace tessera
