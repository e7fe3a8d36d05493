/*
 * Opens the launch's first session once the AllServicesInitialized flag is set. The SessionStart
 * written here is what lets SessionSystem begin reacting to pauses and resumes.
 */
#include "app/sessions/StartInitialSessionSystem.h"

#include <utility>

#include "app/services/time/TimeService.h"

namespace tessera {

StartInitialSessionSystem::StartInitialSessionSystem(Contexts& contexts,
                                                     std::function<void()> trackSessionStart)
    : ReactiveSystem(
          contexts.app().CreateCollector(AppMatcher::AllServicesInitialized(), ecs::GroupEvent::Added)),
      _app(contexts.app()),
      _trackSessionStart(std::move(trackSessionStart)) {}

// Checks the flag again, because it may have been cleared since the collector noted it.
bool StartInitialSessionSystem::Filter(AppEntity* entity) { return entity->areAllServicesInitialized(); }

void StartInitialSessionSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    _app.ReplaceSessionStart(TimeService::Instance->UtcNow());
    if (_trackSessionStart) {
        _trackSessionStart();
    }
}

}  // namespace tessera
