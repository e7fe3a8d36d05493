/*
 * Loads a consent decision from the preferences into the app context at the start and saves it
 * when the collector reports its component. The base class does the work through a Decision, which
 * holds the key, the matcher, a reader and a writer; the three classes at the end only supply
 * these.
 */
#include "services/consent/GdprUserDataSystem.h"

#include <cstdint>

#include "app/services/prefs/PlayerPrefs.h"
#include "platform/log/Logging.h"

namespace tessera {
namespace {

const logging::Logger& Log() { return logging::GetLogger("tessera.GdprUserDataSystem"); }

}  // namespace

GdprUserDataSystem::GdprUserDataSystem(Contexts& contexts, const Decision& decision)
    : ReactiveSystem(contexts.app().CreateCollector(decision.matcher(), ecs::GroupEvent::Added)),
      _context(contexts.app()),
      _decision(decision) {}

void GdprUserDataSystem::Initialize() {
    // Whether the GDPR covers the player must be known before this runs. A covered player without
    // a saved decision counts as OptOut, so consent is not assumed.
    const GdprStatus fallback =
        _context.isUserAffectedByGdpr() ? GdprStatus::OptOut : GdprStatus::NotAffected;
    const std::int32_t saved = PlayerPrefs::GetInt(_decision.key, static_cast<std::int32_t>(fallback));
    GdprStatus value = fallback;
    // Only a number in this range is cast, so a damaged value cannot become a status that does not
    // exist. The check relies on NotAffected being the lowest status and OptOut the highest.
    if (saved >= static_cast<std::int32_t>(GdprStatus::NotAffected) &&
        saved <= static_cast<std::int32_t>(GdprStatus::OptOut)) {
        value = static_cast<GdprStatus>(saved);
    } else {
        Log().Error("The saved consent {} = {} is no decision; it counts as {}", _decision.key, saved,
                   static_cast<std::int32_t>(fallback));
    }
    _decision.set(_context, value);
}

// Execute reads the component, so an entity that has lost it since it was collected must be left
// out.
bool GdprUserDataSystem::Filter(AppEntity* entity) { return _decision.matcher().Matches(*entity); }

void GdprUserDataSystem::Execute(std::vector<AppEntity*>& entities) {
    for (AppEntity* entity : entities) {
        const auto value = static_cast<std::int32_t>(_decision.read(*entity));
        PlayerPrefs::SetInt(_decision.key, value);
        Log().Info("Consent decision saved: {} = {}", _decision.key, value);
    }
}

// All four parts must belong to the same decision; a mix-up would save one decision under the key
// of another.
GdprAdvertisingUserDataSystem::GdprAdvertisingUserDataSystem(Contexts& contexts)
    : GdprUserDataSystem(contexts, {Key, &AppMatcher::GdprAdvertising,
                                    [](AppEntity& e) { return e.gdprAdvertising().Value; },
                                    [](AppContext& c, GdprStatus v) { c.ReplaceGdprAdvertising(v); }}) {}

GdprAnalyticsUserDataSystem::GdprAnalyticsUserDataSystem(Contexts& contexts)
    : GdprUserDataSystem(
          contexts, {Key, &AppMatcher::GdprAnalytics, [](AppEntity& e) { return e.gdprAnalytics().Value; },
                     [](AppContext& c, GdprStatus v) { c.ReplaceGdprAnalytics(v); }}) {}

GdprAgeUserDataSystem::GdprAgeUserDataSystem(Contexts& contexts)
    : GdprUserDataSystem(contexts, {Key, &AppMatcher::GdprAge, [](AppEntity& e) { return e.gdprAge().Value; },
                                    [](AppContext& c, GdprStatus v) { c.ReplaceGdprAge(v); }}) {}

}  // namespace tessera
