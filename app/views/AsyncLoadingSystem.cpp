/*
 * Watches the app context but places its request in the game context; an entity that lost the flag
 * before the turn is filtered out, and without an app canvas the request throws.
 */
#include "app/views/AsyncLoadingSystem.h"

#include "app/views/ViewGameContextExtension.h"

namespace tessera {

AsyncLoadingSystem::AsyncLoadingSystem(Contexts& contexts)
    : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::AsyncLoading(), ecs::GroupEvent::Added)),
      _game(contexts.game()) {}

bool AsyncLoadingSystem::Filter(AppEntity* entity) { return entity->isAsyncLoading(); }

void AsyncLoadingSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    ViewGameContextExtension::CreateAppCanvasView(_game, AssetName, true);
}

}  // namespace tessera
