/*
 * Waits for the AllServicesInitialized flag and then asks the service to start its polling loop,
 * if the configuration allows it. The configuration is read at that moment, not at construction.
 */
#include "app/services/reachability/ReachabilitySystem.h"

#include "app/config/IAppConfig.h"

namespace tessera {

ReachabilitySystem::ReachabilitySystem(Contexts& contexts, ReachabilityService& service)
    : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::AllServicesInitialized(), ecs::GroupEvent::Added)),
      _config(contexts.config()),
      _service(service) {}

// Checks the flag again, because it may have been removed after the entity was collected.
bool ReachabilitySystem::Filter(AppEntity* entity) { return entity->areAllServicesInitialized(); }

void ReachabilitySystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    if (_config.appConfig().value->UseReachability()) {
        _service.StartCheckingReachability();
    }
}

}  // namespace tessera
