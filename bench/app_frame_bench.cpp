#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "app/config/ConfigLoader.h"
#include "app/config/TextResources.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/services/time/EngineTimeProvider.h"
#include "app/startup/AppController.h"
#include "bench/support/AllocationCounter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Host.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace tessera {
namespace {

// The application with its real configuration on a manual clock, initialized and past its first
// frames. Made once per process, as the application is.
struct StartedApp {
    StartedApp() {
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        controller = std::make_unique<AppController>(
            Contexts::sharedInstance(), configs.scene.get(), configs.app.get(), configs.game.get(),
            configs.level.get(), configs.view.get(), ThemeTemplates(*configs.themes), configs.service.get(),
            nullptr, nullptr, &appAudioSource, &gameAudioSource, std::this_thread::get_id(), 1, 2,
            std::make_unique<EngineTimeProvider>(host.time()), host, TextResources(ResourceDirectory()));
        controller->Initialize();
        for (int frame = 0; frame < 3; ++frame) {
            controller->Execute();
        }
    }

    engine::ManualClock clock;
    engine::Host host{clock};
    audio::Mixer mixer;
    audio::AudioSource appAudioSource{mixer};
    audio::AudioSource gameAudioSource{mixer};
    Configs configs =
        LoadConfigs(ResourceDirectory(), host.console(), ServiceSecrets{}, [](std::int32_t) { return true; });
    std::unique_ptr<AppController> controller;
};

// One steady-state frame of the root system list: its execute phase, then its cleanup phase.
void BM_AppSystemsFrame(benchmark::State& state) {
    static StartedApp app;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        app.controller->Execute();
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_AppSystemsFrame);

}  // namespace
}  // namespace tessera

BENCHMARK_MAIN();
