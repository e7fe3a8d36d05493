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

namespace bench {

RunningGame::RunningGame()
    : configs(tessera::LoadConfigs(tessera::ResourceDirectory(), host.console(), tessera::ServiceSecrets{},
                                   [](std::int32_t) { return true; })) {
    ::setenv("TESSERA_COUNTRY", "JP", 1);
    tessera::PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
    host.console().setCapturing(true);
    tessera::RegisterGameScene(host, configs.scene->StartIndex(), {.startRound = true});
    host.CreateObject("AppSceneRoot").AddComponent<tessera::AppSceneRoot>(false);
    host.CreateObject("AppController")
        .AddComponent<tessera::AppControllerBehaviour>(tessera::AppControllerBehaviour::WithConfigs(configs));
    tessera::AppContext& app = tessera::Contexts::sharedInstance().app();
    if (!host.runUntil([&app] { return app.isGameInitialized(); }, 60)) {
        throw std::runtime_error("the game did not start");
    }
    tessera::Contexts::sharedInstance().game().ReplaceStage(
        0);               // the level's first stage, as its start sets it
    host.runFrames(120);  // the bar is up and its needle sweeps
    host.console().setCapturing(false);
}

RunningGame& Game() {
    static RunningGame game;
    return game;
}

}  // namespace bench
