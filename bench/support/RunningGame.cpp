/*
 * Brings the whole game up to a running first stage, once, so that benchmarks can share it through
 * Game(). The constructor registers and loads the scene, runs the host until the app reports
 * itself initialized, then sets the stage and runs 120 more frames.
 */
#include "bench/support/RunningGame.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "app/cli/AppScene.h"
#include "app/config/TextResources.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "ecs/Contexts.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace bench {

RunningGame::RunningGame()
    : configs(tessera::LoadConfigs(tessera::ResourceDirectory(), host.console(), tessera::ServiceSecrets{},
                                   [](std::int32_t) { return true; })) {
    ::setenv("TESSERA_COUNTRY", "JP", 1);
    // Preferences are kept in memory, and installed before the scene is registered and loaded.
    tessera::PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
    host.console().setCapturing(true);
    tessera::RegisterAppScene(host, configs, mixer, /*startRound=*/true);
    // The hook captures this, so the object must stay at its address while the host runs frames.
    host.setEndOfFrameHook([this] { tessera::EndAppFrame(host.time(), mixer); });
    host.scenes().LoadSceneAsync(tessera::kAppSceneIndex);
    host.scenes().CompleteLoads();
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
    // If the constructor throws, the static stays uninitialized and the next call tries again.
    static RunningGame game;
    return game;
}

}  // namespace bench
