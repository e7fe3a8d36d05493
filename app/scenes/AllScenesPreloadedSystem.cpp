/*
 * A collector on Scene being added drives this system, and a group over Preloading serves as the
 * counter of loads still outstanding, so no separate tally is kept.
 */
#include "app/scenes/AllScenesPreloadedSystem.h"
#include "platform/log/Logging.h"

namespace tessera {

AllScenesPreloadedSystem::AllScenesPreloadedSystem(Contexts& contexts)
    : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::Scene(), ecs::GroupEvent::Added)),
      _app(contexts.app()),
      _preloading(contexts.app().GetGroup(AppMatcher::Preloading())) {}

bool AllScenesPreloadedSystem::Filter(AppEntity* entity) {
    return entity->hasScene() && entity->isPreloading() && !_app.areAllScenesPreloaded();
}

void AllScenesPreloadedSystem::Execute(std::vector<AppEntity*>& entities) {
    for (AppEntity* entity : entities) {
        entity->isPreloading(false);
    }
    // The flags cleared above have already left the group: with three scenes, two of them loaded,
    // the count is 1 and nothing is announced.
    if (_preloading.count() == 0) {
        logging::GetLogger("tessera.AllScenesPreloadedSystem").Info("All scenes preloaded");
        _app.areAllScenesPreloaded(true);
    }
}

}  // namespace tessera
