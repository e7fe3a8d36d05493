/*
 * Ties the host's scene loading to the App context: a load that starts becomes an entity with the
 * three components LoadSceneAsyncSystem matches on.
 */
#include "app/scenes/ScenesContextExtension.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/Host.h"

namespace tessera {

AppEntity* ScenesContextExtension::LoadSceneAsync(AppContext& context, std::int32_t buildIndex,
                                                  engine::LoadSceneMode mode) {
    engine::Host* host = engine::Host::current();
    if (host == nullptr) {
        throw std::logic_error("LoadSceneAsync: no engine host runs");
    }
    // Started before the entity is created, so a refused index leaves no entity behind.
    std::shared_ptr<engine::AsyncOperation> operation = host->scenes().LoadSceneAsync(buildIndex, mode);
    if (!operation) {
        return nullptr;
    }
    AppEntity* entity = context.CreateEntity();
    entity->AddSceneBuildIndex(buildIndex);
    entity->AddProgress(0.0f);
    entity->AddAsyncOperation(std::move(operation));
    return entity;
}

}  // namespace tessera
