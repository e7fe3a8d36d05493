/*
 * Times a preference write followed by a save, against a store in a temporary directory that is
 * deleted at the end.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

// A frame that changes one saved value: one SetInt and the end-of-frame Save.
void BM_FrameWithOneWrite(benchmark::State& state) {
    // The process id keeps benchmark processes running at the same time out of each other's
    // directory.
    const auto directory = std::filesystem::temp_directory_path() /
                           ("tessera-bench-prefs-" + std::to_string(::getpid()));
    {
        prefs::SqlitePreferenceStore store(directory);
        std::int32_t frame = 0;
        const long long before = bench::AllocationCount();
        for (auto _ : state) {
            store.SetInt("app.frame", ++frame);
            store.Save();
        }
        bench::ReportAllocations(state, before);
    }
    // The inner block has already destroyed the store, so its directory is removed only
    // afterwards.
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_FrameWithOneWrite);

}  // namespace

BENCHMARK_MAIN();
