#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// What the start-up asks of the game's controller behaviour, the one in the loaded scenes.
class IGameControllerBehaviour {
  public:
    // Set while the behaviour's object lives.
    static inline IGameControllerBehaviour* Instance = nullptr;

    // Starts the game: its scene, the tweening library and the game's systems.
    virtual void Initialize() = 0;

  protected:
    ~IGameControllerBehaviour() = default;
};

// Starts the game in the pass after AppInitialized. Without a game controller behaviour in the
// loaded scenes it throws std::logic_error: the scenes are broken.
class InitializeGameControllerSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    explicit InitializeGameControllerSystem(Contexts& contexts);

  protected:
    bool Filter(AppEntity* entity) override { return entity->isAppInitialized(); }
    void Execute(std::vector<AppEntity*>& entities) override;
};

}  // namespace tessera
