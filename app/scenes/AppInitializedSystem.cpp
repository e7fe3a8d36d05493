#include "app/scenes/AppInitializedSystem.h"

namespace tessera {

AppInitializedSystem::AppInitializedSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.app().CreateCollector({{AppMatcher::AllServicesInitialized(), ecs::GroupEvent::Added},
                                          {AppMatcher::AllScenesPreloaded(), ecs::GroupEvent::Added}})),
      _app(contexts.app()) {}

bool AppInitializedSystem::Filter(AppEntity* /*entity*/) {
    return _app.areAllServicesInitialized() && _app.areAllScenesPreloaded();
}

void AppInitializedSystem::Execute(std::vector<AppEntity*>& /*entities*/) { _app.isAppInitialized(true); }

}  // namespace tessera
