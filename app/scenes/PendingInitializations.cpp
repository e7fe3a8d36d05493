/*
 * Keeps one entity per unfinished start-up, keyed by the service's address; destroying it is the
 * removal AllServicesInitializedSystem waits for.
 */
#include "app/scenes/PendingInitializations.h"

#include "ecs/ContextsExtensions.h"

namespace tessera {

AppEntity* PendingInitializations::Register(AppContext& context, const void* service) {
    AppEntity* entity = context.CreateEntity();
    entity->AddPendingInitialization(service);
    return entity;
}

void PendingInitializations::Finish(AppContext& context, const void* service) {
    if (AppEntity* entity = ContextsExtensions::GetEntityWithPendingInitialization(context, service)) {
        entity->Destroy();
    }
}

}  // namespace tessera
