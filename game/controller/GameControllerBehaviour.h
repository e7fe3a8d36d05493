#pragma once

#include <memory>

#include "app/startup/InitializeGameControllerSystem.h"
#include "app/views/EntityView.h"
#include "ecs/Contexts.h"
#include "game/controller/GameController.h"
#include "platform/engine/Behaviour.h"

namespace tessera {

// The game scene's entry of the game into the app; the one IGameControllerBehaviour::Instance
// while its object lives.
class GameControllerBehaviour final : public engine::Behaviour, public IGameControllerBehaviour {
  public:
    explicit GameControllerBehaviour(EntityView* gameCanvas) : GameCanvas(gameCanvas) {}

    // Activates the start scene, initializes the tweening library, builds the game controller
    // and initializes it. Throws std::logic_error without a game canvas view.
    void Initialize() override;

    EntityView* const GameCanvas;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ActivateStartScene();

    Contexts* _contexts = nullptr;
    std::unique_ptr<GameController> _gameController;
};

}  // namespace tessera
