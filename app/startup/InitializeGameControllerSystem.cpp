/*
 * Hands control to the game once the app is initialized, through a static pointer that the
 * controller behaviour provides.
 */
#include "app/startup/InitializeGameControllerSystem.h"

#include <stdexcept>

namespace tessera {

InitializeGameControllerSystem::InitializeGameControllerSystem(Contexts& contexts)
    : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::AppInitialized(), ecs::GroupEvent::Added)) {}

void InitializeGameControllerSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    // The pointer is looked up only now, so the scene may load after this system is built.
    if (IGameControllerBehaviour::Instance == nullptr) {
        throw std::logic_error(
            "The app is initialized but no loaded scene has the game controller behaviour");
    }
    IGameControllerBehaviour::Instance->Initialize();
}

}  // namespace tessera
