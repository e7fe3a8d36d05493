/*
 * Waits for the app to report the game as initialized, then activates its object and creates the
 * game UI and the main menu.
 */
#include "game/controller/GameSceneRoot.h"

#include <string>

#include "app/views/ViewGameContextExtension.h"
#include "platform/engine/SceneObject.h"

namespace tessera {

void GameSceneRoot::Awake() {
    SceneRootBehaviour::Awake();
    _contexts = &Contexts::sharedInstance();
    // The listener gets an entity in the app context, where GameInitialized is set.
    _contexts->app().CreateEntity()->AddAnyGameInitializedListener(this);
}

void GameSceneRoot::OnAnyGameInitialized(AppEntity* /*entity*/) {
    sceneObject().SetActive(true);
    ViewGameContextExtension::CreateGameCanvasView(_contexts->game(), std::string(GameUi), true);
    ViewGameContextExtension::CreateGameScreen(_contexts->game(), std::string(MainMenu), true);
}

}  // namespace tessera
