/*
 * Times one update of 1000 running tweens, each writing its own float in a shared vector, and
 * reports time per tween and allocations per update.
 */
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr int kTweens = 1000;

// One frame of 1 000 running float tweens (endless yoyo loops, so none ever ends).
void BM_UpdateRunningFloatTweens(benchmark::State& state) {
    tween::Tweens tweens;
    std::vector<float> values(kTweens, 0.0f);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The lambdas keep this address, so the vector must not be resized while the tweens live.
        float* value = &values[i];
        tweens.To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f + 0.001f * i)
            .SetLoops(-1, tween::LoopType::Yoyo);
    }
    // A zero-length update before the count is read keeps first-update allocations out of the
    // result.
    tweens.Update(0.0f, 0.0f);
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    bench::ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kTweens);
    // The inverted rate is time per tween: 1000 iterations in 5 ms are 1,000,000 tween updates, so
    // 5 ns.
    state.counters["ns/tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateRunningFloatTweens);

}  // namespace

BENCHMARK_MAIN();
