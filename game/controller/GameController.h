#pragma once

#include <memory>

#include "app/views/IView.h"
#include "ecs/Contexts.h"
#include "game/controller/GameSystems.h"

namespace tessera {

// Owns the game's system lists for the rest of the process. Built with the game canvas's view,
// which becomes the game canvas entity's View before any game system exists.
class GameController {
  public:
    GameController(Contexts& contexts, IView* gameCanvas);
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // Inserts GameSystems into "ViewBarrier" and GameAfterEventsSystems into "AfterEventsBarrier",
    // initializes both and sets GameInitialized.
    void Initialize();

  private:
    Contexts& _contexts;
    std::unique_ptr<GameSystems> _gameSystems;
    std::unique_ptr<GameAfterEventsSystems> _gameAfterEventsSystems;
};

}  // namespace tessera
