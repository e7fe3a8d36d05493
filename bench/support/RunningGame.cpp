#include "bench/support/RunningGame.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "app/scenes/AppSceneRoot.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/startup/AppControllerBehaviour.h"
#include "ecs/Contexts.h"
#include "game/controller/GameScene.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace tessera {

RunningGame::RunningGame()
    : configs(LoadConfigs(ResourceDirectory(), host.console(), ServiceSecrets{}, [](std::int32_t) { return true; })) {
    ::setenv("TESSERA_COUNTRY", "JP", 1);
    PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
    host.console().setCapturing(true);
    RegisterGameScene(host, configs.scene->StartIndex(), {.startRound = true});
    host.CreateObject("AppSceneRoot").AddComponent<AppSceneRoot>(false);
    host.CreateObject("AppController")
        .AddComponent<AppControllerBehaviour>(AppControllerBehaviour::WithConfigs(configs));
    AppContext& app = Contexts::sharedInstance().app();
    if (!host.runUntil([&app] { return app.isGameInitialized(); }, 60)) {
        throw std::runtime_error("the game did not start");
    }
    Contexts::sharedInstance().game().ReplaceStage(0);  // the level's first stage, as its start sets it
    host.runFrames(120);                                // the bar is up and its needle sweeps
    host.console().setCapturing(false);
}

RunningGame& Game() {
    static RunningGame game;
    return game;
}

}  // namespace tessera
