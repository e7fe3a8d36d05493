/*
 * Offers the game to the app through a shared instance pointer and, when asked, brings the game up
 * in a fixed order. Awake must run before Initialize, since it fetches the contexts that
 * Initialize uses.
 */
#include "game/controller/GameControllerBehaviour.h"

#include <stdexcept>

#include "app/config/ISceneConfig.h"
#include "game/tweening/Tweening.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"

namespace tessera {

void GameControllerBehaviour::Awake() {
    Instance = this;
    _contexts = &Contexts::sharedInstance();
}

void GameControllerBehaviour::OnDestroy() {
    // Another behaviour may have taken the pointer over since; its registration must survive.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GameControllerBehaviour::Initialize() {
    // Checked before anything is changed, as the GameController constructor dereferences the view.
    if (GameCanvas == nullptr) {
        throw std::logic_error("GameControllerBehaviour: the game canvas has no view");
    }
    ActivateStartScene();
    Tweening::Init(sceneObject().host());
    _gameController = std::make_unique<GameController>(*_contexts, GameCanvas);
    _gameController->Initialize();
}

void GameControllerBehaviour::ActivateStartScene() {
    const int startIndex = _contexts->config().scene()->StartIndex();
    engine::SceneManager& scenes = sceneObject().host().scenes();
    engine::Scene* start = scenes.GetSceneByBuildIndex(startIndex);
    // A missing start scene is not fatal: the error is logged and Initialize carries on.
    if (start == nullptr || !scenes.SetActiveScene(*start)) {
        logging::GetLogger("tessera.GameController")
            .Error("The start scene {} is not loaded; the active scene stays", startIndex);
    }
}

}  // namespace tessera
