/*
 * Carries an old consent over to the three current keys and does nothing once the old key is gone.
 * Each Migrate call reads that key again, so it may be deleted only after the last one.
 */
#include "services/consent/GdprMigration0390System.h"

#include <cstdint>

#include "app/services/prefs/PlayerPrefs.h"
#include "platform/log/Logging.h"
#include "services/consent/GdprUserDataSystem.h"

namespace tessera {
namespace {

const logging::Logger& Log() { return logging::GetLogger("tessera.GdprMigration0390System"); }

constexpr std::int32_t OldConsentGiven = 2;

}  // namespace

GdprMigration0390System::GdprMigration0390System(Contexts& /*contexts*/) {}

void GdprMigration0390System::Initialize() {
    if (!PlayerPrefs::HasKey(OldKey)) {
        Log().Info("Gdpr migration 0.39.0: not necessary");
        return;
    }
    Migrate(GdprAdvertisingUserDataSystem::Key);
    Migrate(GdprAnalyticsUserDataSystem::Key);
    Migrate(GdprAgeUserDataSystem::Key);
    PlayerPrefs::DeleteKey(OldKey);
}

void GdprMigration0390System::Migrate(std::string_view explicitKey) {
    // A decision already saved wins. With an old 2 and analytics already saved as OptOut, only
    // advertising and age become OptIn; any other old value writes nothing.
    if (PlayerPrefs::GetInt(OldKey, 0) == OldConsentGiven && !PlayerPrefs::HasKey(explicitKey)) {
        PlayerPrefs::SetInt(explicitKey, static_cast<std::int32_t>(GdprStatus::OptIn));
        Log().Info("Gdpr migration 0.39.0: opt in consent for {}", explicitKey);
    } else {
        Log().Info("Gdpr migration 0.39.0 - not necessary: {}", explicitKey);
    }
}

}  // namespace tessera
