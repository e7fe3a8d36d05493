/*
 * Gives the game canvas its entity, then builds the game's system lists and hooks them into the
 * app's running order.
 */
#include "game/controller/GameController.h"

namespace tessera {

GameController::GameController(Contexts& contexts, IView* gameCanvas) : _contexts(contexts) {
    GameEntity* canvas = _contexts.game().CreateEntity();
    canvas->isGameCanvas(true);
    canvas->AddView(ViewRef(*gameCanvas));
    _gameSystems = std::make_unique<GameSystems>(_contexts);
    _gameAfterEventsSystems = std::make_unique<GameAfterEventsSystems>(_contexts);
}

void GameController::Initialize() {
    AppContext& app = _contexts.app();
    app.appSystemsViewBarrier().Value->Add(*_gameSystems);
    app.appSystemsAfterEventsBarrier().Value->Add(*_gameAfterEventsSystems);
    _gameSystems->Initialize();
    _gameAfterEventsSystems->Initialize();
    // Set last, because whoever waits for this flag, such as RoundStarter, expects both lists to
    // be initialized.
    app.isGameInitialized(true);
}

}  // namespace tessera
