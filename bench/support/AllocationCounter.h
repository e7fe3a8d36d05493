#pragma once

#include <benchmark/benchmark.h>

// Counts every heap allocation made through operator new in a benchmark program.
namespace bench {

long long AllocationCount() noexcept;

// Reports the allocations made since `before` as the counter "allocs/op" (average per iteration).
inline void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
}

}  // namespace bench
