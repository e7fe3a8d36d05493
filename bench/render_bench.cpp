// Run under scripts/with-virtual-display: frames drawn by Mesa's software renderer.
#include <benchmark/benchmark.h>

#include "app/cli/GameWindow.h"
#include "app/config/TextResources.h"
#include "bench/support/RunningGame.h"

namespace tessera {
namespace {

// One frame of the game in a level, in its window at the start size: the host's frame, the world
// and the UI drawn, and the picture shown. Measured on the main thread, and with every thread of the
// process, the software renderer's too.
void BM_RenderedFrameInALevel(benchmark::State& state) {
    bench::RunningGame& game = bench::Game();
    static GameWindow window(game.host, ResourceDirectory());
    for (auto _ : state) {
        window.PollEvents();
        game.host.runFrames(1);
        window.Draw();
        window.Present();
    }
    state.counters["pixels"] = static_cast<double>(game.host.screen().width()) * game.host.screen().height();
}
BENCHMARK(BM_RenderedFrameInALevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderedFrameInALevel)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera

BENCHMARK_MAIN();
