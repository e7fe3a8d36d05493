#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/RunningGame.h"

namespace tessera {
namespace {

// One steady-state frame of the host with the game running: the root system list's pass with the
// game's systems in it (execute, then cleanup), and the tween step that sweeps the power bar.
void BM_AppSystemsFrameWithGame(benchmark::State& state) {
    bench::RunningGame& game = bench::Game();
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
