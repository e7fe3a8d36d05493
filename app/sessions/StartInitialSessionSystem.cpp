#include "app/sessions/StartInitialSessionSystem.h"

#include "app/services/time/TimeService.h"

namespace tessera {

StartInitialSessionSystem::StartInitialSessionSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.app().CreateCollector(AppMatcher::AllServicesInitialized(), ecs::GroupEvent::Added)),
      _app(contexts.app()) {}

bool StartInitialSessionSystem::Filter(AppEntity* entity) { return entity->areAllServicesInitialized(); }

void StartInitialSessionSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    _app.ReplaceSessionStart(TimeService::Instance->UtcNow());
}

}  // namespace tessera
