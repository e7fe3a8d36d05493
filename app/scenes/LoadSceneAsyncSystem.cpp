/*
 * Polls each running load once per pass and turns a finished one into an entity with Scene, the
 * event AllScenesPreloadedSystem reacts to.
 */
#include "app/scenes/LoadSceneAsyncSystem.h"

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Host.h"

namespace tessera {

LoadSceneAsyncSystem::LoadSceneAsyncSystem(Contexts& contexts)
    : _loads(contexts.app().GetGroup(ecs::Matcher::AllOf(
          {AppMatcher::SceneBuildIndex(), AppMatcher::Progress(), AppMatcher::AsyncOperation()}))) {}

void LoadSceneAsyncSystem::Execute() {
    if (_loads.count() == 0) {
        return;
    }
    // Works on a copy in the buffer, because removing components below takes entities out of the
    // group.
    for (AppEntity* entity : _loads.GetEntities(_buffer)) {
        const engine::AsyncOperation& operation = *entity->asyncOperation().Value;
        entity->ReplaceProgress(operation.progress());
        if (operation.isDone()) {
            const engine::Scene* scene =
                engine::Host::current()->scenes().GetSceneByBuildIndex(entity->sceneBuildIndex().Value);
            // A scene that is not found still gets Scene, with an empty handle, so its load counts
            // as finished.
            entity->AddScene(scene == nullptr ? engine::SceneHandle() : scene->handle());
            entity->RemoveAsyncOperation();
            entity->RemoveProgress();
        }
    }
}

}  // namespace tessera
