/*
 * A collector on removed PendingInitialization components and one check at initialization both
 * lead to the same test, which reads a group's count instead of tracking services itself.
 */
#include "app/scenes/AllServicesInitializedSystem.h"
#include "platform/log/Logging.h"

namespace tessera {

AllServicesInitializedSystem::AllServicesInitializedSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.app().CreateCollector(AppMatcher::PendingInitialization(), ecs::GroupEvent::Removed)),
      _app(contexts.app()),
      _pending(contexts.app().GetGroup(AppMatcher::PendingInitialization())) {}

// Nothing is removed when no service ever registered, so without this check the flag would stay
// unset.
void AllServicesInitializedSystem::Initialize() { SetWhenNonePending(); }

bool AllServicesInitializedSystem::Filter(AppEntity* entity) { return !entity->hasPendingInitialization(); }

void AllServicesInitializedSystem::Execute(std::vector<AppEntity*>& /*entities*/) { SetWhenNonePending(); }

void AllServicesInitializedSystem::SetWhenNonePending() {
    if (_pending.count() == 0 && !_app.areAllServicesInitialized()) {
        logging::GetLogger("tessera.AllServicesInitializedSystem").Info("All services initialized");
        _app.areAllServicesInitialized(true);
    }
}

}  // namespace tessera
