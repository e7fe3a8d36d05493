#pragma once

#include <string>

#include "ecs/Contexts.h"
#include "platform/ecs/EntitySet.h"

namespace tessera {

// Finds keyed entities through the entity indices that Contexts registers.
struct ContextsExtensions {
    // nullptr when no entity holds the key.
    static AppEntity* GetEntityWithModalStack(AppContext& context, ModalCategory Category);
    static GameEntity* GetEntityWithObjectPool(GameContext& context, const std::string& Id);
    static AppEntity* GetEntityWithPendingInitialization(AppContext& context, const void* Value);
    static AppEntity* GetEntityWithTheme(AppContext& context, const std::string& Id);
    static GameEntity* GetEntityWithUpgrade(GameContext& context, Upgrade Value);

    // The live set of the entities with the type; the same set object for every call with that type.
    static ecs::EntitySet<GameEntity>& GetEntitiesWithTargetFlyingParticles(GameContext& context,
                                                                            FlyingParticleType Type);
};

}  // namespace tessera
