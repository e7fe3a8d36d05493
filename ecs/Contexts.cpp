/*
 * Creates the six entity contexts, keeps the process-wide instance, and registers the indices that
 * find entities by a component's field. Each index watches the group of entities matched by one
 * component and uses a key function to read the key from that component's record. The constructor
 * makes the contexts first and then the indices, since registration goes through the context
 * accessors.
 */
#include "ecs/Contexts.h"

#include "platform/ecs/EntityIndex.h"

namespace tessera {
namespace {

// Both sharedInstance overloads go through this one slot, and being a function-local static it is
// ready even when first used during static initialization.
std::unique_ptr<Contexts>& SharedInstance() {
    static std::unique_ptr<Contexts> instance;
    return instance;
}

// Each index is keyed by the first field of its component's record.
ModalCategory ModalStackKey(AppEntity*, ecs::IComponent* record) {
    // The cast is unchecked: the record must be the component that the index's matcher selects.
    return static_cast<ModalStackComponent*>(record)->Category;
}
std::string ObjectPoolKey(GameEntity*, ecs::IComponent* record) {
    return static_cast<ObjectPoolComponent*>(record)->Id;
}
// The key is the pointer itself, so lookup goes by identity and not by the contents of the object.
const void* PendingInitializationKey(AppEntity*, ecs::IComponent* record) {
    return static_cast<PendingInitializationComponent*>(record)->Value;
}
FlyingParticleType TargetFlyingParticlesKey(GameEntity*, ecs::IComponent* record) {
    return static_cast<TargetFlyingParticlesComponent*>(record)->Type;
}
std::string ThemeKey(AppEntity*, ecs::IComponent* record) { return static_cast<ThemeComponent*>(record)->Id; }
tessera::Upgrade UpgradeKey(GameEntity*, ecs::IComponent* record) {
    return static_cast<UpgradeComponent*>(record)->Value;
}

// Entity and key types are deduced from the key function: &ModalStackKey gives AppEntity and
// ModalCategory, hence PrimaryEntityIndex<AppEntity, ModalCategory>.
template <template <class, class> class TIndex, class TEntity, class TKey>
void AddIndex(ecs::Context<TEntity>& context, const std::string& name, const ecs::Matcher& matcher,
              TKey (*key)(TEntity*, ecs::IComponent*)) {
    context.AddEntityIndex(std::make_unique<TIndex<TEntity, TKey>>(name, context.GetGroup(matcher), key));
}

}  // namespace

Contexts& Contexts::sharedInstance() {
    std::unique_ptr<Contexts>& instance = SharedInstance();
    if (!instance) {
        instance = std::make_unique<Contexts>();
    }
    return *instance;
}

// The old instance is destroyed here, so references obtained from it earlier, to its contexts too,
// become invalid.
void Contexts::sharedInstance(std::unique_ptr<Contexts> instance) { SharedInstance() = std::move(instance); }

Contexts::Contexts()
    : app_(std::make_unique<AppContext>()),
      audio_(std::make_unique<AudioContext>()),
      config_(std::make_unique<ConfigContext>()),
      game_(std::make_unique<GameContext>()),
      gameState_(std::make_unique<GameStateContext>()),
      input_(std::make_unique<InputContext>()) {
    InitializeEntityIndices();
}

std::vector<ecs::ContextBase*> Contexts::allContexts() const {
    return {app_.get(), audio_.get(), config_.get(), game_.get(), gameState_.get(), input_.get()};
}

void Contexts::Reset() {
    for (ecs::ContextBase* context : allContexts()) {
        context->Reset();
    }
}

// A primary index maps a key to one entity, while TargetFlyingParticles uses the plain kind
// because several entities may share a type. The constructor already calls this, so a new Contexts
// needs no further call.
void Contexts::InitializeEntityIndices() {
    AddIndex<ecs::PrimaryEntityIndex>(app(), ModalStack, AppMatcher::ModalStack(), &ModalStackKey);
    AddIndex<ecs::PrimaryEntityIndex>(game(), ObjectPool, GameMatcher::ObjectPool(), &ObjectPoolKey);
    AddIndex<ecs::PrimaryEntityIndex>(app(), PendingInitialization, AppMatcher::PendingInitialization(),
                                      &PendingInitializationKey);
    AddIndex<ecs::EntityIndex>(game(), TargetFlyingParticles, GameMatcher::TargetFlyingParticles(),
                               &TargetFlyingParticlesKey);
    AddIndex<ecs::PrimaryEntityIndex>(app(), Theme, AppMatcher::Theme(), &ThemeKey);
    AddIndex<ecs::PrimaryEntityIndex>(game(), Upgrade, GameMatcher::Upgrade(), &UpgradeKey);
}

}  // namespace tessera
