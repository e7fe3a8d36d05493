/*
 * Looks up entities by key through the indices that Contexts registers by name. Each function
 * fetches its index from the given context, casts it to its concrete type and asks it for the key.
 */
#include "ecs/ContextsExtensions.h"

#include "platform/ecs/EntityIndex.h"

namespace tessera {
namespace {

// The cast is unchecked, so index kind, entity type and key type must match the registration in
// Contexts::InitializeEntityIndices exactly; changing one side alone gives undefined behaviour.
template <class TIndex, class TEntity>
TIndex& IndexOf(ecs::Context<TEntity>& context, const std::string& name) {
    return static_cast<TIndex&>(context.GetEntityIndex(name));
}

}  // namespace

AppEntity* ContextsExtensions::GetEntityWithModalStack(AppContext& context, ModalCategory Category) {
    return IndexOf<ecs::PrimaryEntityIndex<AppEntity, ModalCategory>>(context, Contexts::ModalStack)
        .GetEntity(Category);
}

GameEntity* ContextsExtensions::GetEntityWithObjectPool(GameContext& context, const std::string& Id) {
    return IndexOf<ecs::PrimaryEntityIndex<GameEntity, std::string>>(context, Contexts::ObjectPool)
        .GetEntity(Id);
}

// Matches by address, so the caller must pass the same pointer that the component holds.
AppEntity* ContextsExtensions::GetEntityWithPendingInitialization(AppContext& context, const void* Value) {
    return IndexOf<ecs::PrimaryEntityIndex<AppEntity, const void*>>(context, Contexts::PendingInitialization)
        .GetEntity(Value);
}

AppEntity* ContextsExtensions::GetEntityWithTheme(AppContext& context, const std::string& Id) {
    return IndexOf<ecs::PrimaryEntityIndex<AppEntity, std::string>>(context, Contexts::Theme).GetEntity(Id);
}

GameEntity* ContextsExtensions::GetEntityWithUpgrade(GameContext& context, Upgrade Value) {
    return IndexOf<ecs::PrimaryEntityIndex<GameEntity, Upgrade>>(context, Contexts::Upgrade).GetEntity(Value);
}

// Returns a reference to the index's own set, so its contents can change while a caller iterates
// and alters matching entities.
ecs::EntitySet<GameEntity>& ContextsExtensions::GetEntitiesWithTargetFlyingParticles(
    GameContext& context, FlyingParticleType Type) {
    return IndexOf<ecs::EntityIndex<GameEntity, FlyingParticleType>>(context, Contexts::TargetFlyingParticles)
        .GetEntities(Type);
}

}  // namespace tessera
