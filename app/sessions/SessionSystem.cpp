/*
 * Turns changes of the AppPaused flag into session ends and starts. A resume replaces
 * SessionStart, and that replacement calls back into this object as a group observer, which saves
 * the old value as LastSessionStart. The same callback therefore also catches replacements made by
 * other systems.
 */
#include "app/sessions/SessionSystem.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "app/services/time/TimeService.h"

namespace tessera {
namespace {

// The span in seconds, truncated toward zero and kept within int.
int WholeSeconds(datetime::TimeSpan span) {
    // Integer division drops the fraction, so 90.7 seconds gives 90.
    const std::int64_t seconds = span.Ticks() / datetime::TimeSpan::kTicksPerSecond;
    return static_cast<int>(
        std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

SessionSystem::SessionSystem(Contexts& contexts, SessionTracking tracking)
    : ReactiveSystem(
          contexts.app().CreateCollector(AppMatcher::AppPaused(), ecs::GroupEvent::AddedOrRemoved)),
      _app(contexts.app()),
      _tracking(std::move(tracking)),
      _sessionStart(contexts.app().GetGroup(AppMatcher::SessionStart())) {
    _sessionStart.AddObserver(*this);
}

// The group keeps a reference to this observer, so it must be withdrawn before the object dies.
SessionSystem::~SessionSystem() { _sessionStart.RemoveObserver(*this); }

void SessionSystem::OnEntityUpdated(ecs::GroupBase& /*group*/, ecs::Entity& /*entity*/, int /*index*/,
                                    ecs::IComponent* previous, ecs::IComponent* /*current*/) {
    _app.ReplaceLastSessionStart(static_cast<SessionStartComponent*>(previous)->Value);
}

// Execute reads SessionStart on a pause, so it must exist by then. An advert's pause and resume
// leave the session running.
bool SessionSystem::Filter(AppEntity* /*entity*/) { return _app.hasSessionStart() && !_app.isShowingAd(); }

void SessionSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    if (_app.isAppPaused()) {
        if (_tracking.TrackSessionEnd) {
            _tracking.TrackSessionEnd(
                WholeSeconds(TimeService::Instance->UtcNow() - _app.sessionStart().Value));
        }
        // SessionStart stays in place, and the resume moves it to LastSessionStart.
        return;
    }
    _app.isFirstSession(false);
    _app.ReplaceSessionStart(TimeService::Instance->UtcNow());
    if (_tracking.TrackSessionStart) {
        _tracking.TrackSessionStart();
    }
}

}  // namespace tessera
