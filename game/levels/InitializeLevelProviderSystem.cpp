/*
 * Creates the level provider, publishes it in the Game context and reruns its setup on request.
 */
#include "game/levels/InitializeLevelProviderSystem.h"

#include "game/levels/CustomLevelProvider.h"

namespace tessera {

InitializeLevelProviderSystem::InitializeLevelProviderSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.input().CreateCollector(InputMatcher::InitializeLevelProvider(), ecs::GroupEvent::Added)),
      _contexts(contexts) {}

void InitializeLevelProviderSystem::Initialize() {
    _provider = std::make_unique<CustomLevelProvider>(_contexts);
    // The component gets a plain pointer; `_provider` keeps the ownership, so this system must
    // outlive its users.
    _contexts.game().ReplaceLevelProvider(_provider.get());
    _provider->Initialize();
}

void InitializeLevelProviderSystem::Execute(std::vector<InputEntity*>& /*entities*/) {
    // Goes through the component, so the provider installed there is the one set up again.
    _contexts.game().levelProvider().Value->Initialize();
}

}  // namespace tessera
