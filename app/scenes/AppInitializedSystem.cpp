/*
 * Joins two independent start-up flags: a collector wakes the system when either is set, and the
 * filter lets it act only when both are.
 */
#include "app/scenes/AppInitializedSystem.h"
#include "platform/log/Logging.h"

namespace tessera {

AppInitializedSystem::AppInitializedSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.app().CreateCollector({{AppMatcher::AllServicesInitialized(), ecs::GroupEvent::Added},
                                          {AppMatcher::AllScenesPreloaded(), ecs::GroupEvent::Added}})),
      _app(contexts.app()) {}

bool AppInitializedSystem::Filter(AppEntity* /*entity*/) {
    // If the services finish first, their event fails here and the later scenes event passes.
    return _app.areAllServicesInitialized() && _app.areAllScenesPreloaded();
}

void AppInitializedSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    logging::GetLogger("tessera.AppInitializedSystem").Info("App initialized");
    _app.isAppInitialized(true);
}

}  // namespace tessera
