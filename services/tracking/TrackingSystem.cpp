/*
 * Turns the stored GDPR analytics status into a SetGdprConsent call, run when the
 * AllServicesInitialized flag is added and still set.
 */
#include "services/tracking/TrackingSystem.h"

namespace tessera {

TrackingSystem::TrackingSystem(Contexts& contexts, TrackingService& service)
    : ReactiveSystem(
          contexts.app().CreateCollector(AppMatcher::AllServicesInitialized(), ecs::GroupEvent::Added)),
      _app(contexts.app()),
      _service(service) {}

bool TrackingSystem::Filter(AppEntity* entity) { return entity->areAllServicesInitialized(); }

void TrackingSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    // The presence test comes first, so Value is read only when the component exists.
    _service.SetGdprConsent(_app.hasGdprAnalytics() && _app.gdprAnalytics().Value != GdprStatus::OptOut);
}

}  // namespace tessera
