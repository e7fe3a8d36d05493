#include "app/sessions/SessionSystem.h"

#include "app/services/time/TimeService.h"

namespace tessera {

SessionSystem::SessionSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.app().CreateCollector(AppMatcher::AppPaused(), ecs::GroupEvent::AddedOrRemoved)),
      _app(contexts.app()),
      _sessionStart(contexts.app().GetGroup(AppMatcher::SessionStart())) {
    _sessionStart.AddObserver(*this);
}

SessionSystem::~SessionSystem() { _sessionStart.RemoveObserver(*this); }

void SessionSystem::OnEntityUpdated(ecs::GroupBase& /*group*/, ecs::Entity& /*entity*/, int /*index*/,
                                    ecs::IComponent* previous, ecs::IComponent* /*current*/) {
    _app.ReplaceLastSessionStart(static_cast<SessionStartComponent*>(previous)->Value);
}

bool SessionSystem::Filter(AppEntity* /*entity*/) { return _app.hasSessionStart() && !_app.isShowingAd(); }

void SessionSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    // A pause ends the session: nothing to do here until its length can go to the tracking service.
    if (!_app.isAppPaused()) {
        _app.isFirstSession(false);
        _app.ReplaceSessionStart(TimeService::Instance->UtcNow());
    }
}

}  // namespace tessera
