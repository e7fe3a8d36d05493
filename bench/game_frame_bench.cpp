#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "app/config/ConfigLoader.h"
#include "app/scenes/AppSceneRoot.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/startup/AppControllerBehaviour.h"
#include "bench/support/AllocationCounter.h"
#include "ecs/Contexts.h"
#include "game/controller/GameScene.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace tessera {
namespace {

// The whole game on a manual clock with its real configuration, for a user who needs no consent:
// the app initialized, the game started, the first level started and its power bar sweeping.
// Made once per process, as the application is.
struct RunningGame {
    RunningGame() {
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

    engine::ManualClock clock;
    engine::Host host{clock};
    Configs configs =
        LoadConfigs(ResourceDirectory(), host.console(), ServiceSecrets{}, [](std::int32_t) { return true; });
};

RunningGame& Game() {
    static RunningGame game;
    return game;
}

// One steady-state frame of the host with the game running: the root system list's pass with the
// game's systems in it (execute, then cleanup), and the tween step that sweeps the power bar.
void BM_AppSystemsFrameWithGame(benchmark::State& state) {
    RunningGame& game = Game();
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        game.host.runFrames(1);
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_AppSystemsFrameWithGame);

}  // namespace
}  // namespace tessera

BENCHMARK_MAIN();
