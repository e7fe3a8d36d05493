#include <benchmark/benchmark.h>

#include <cstddef>

#include "platform/mesh/MeshSlicer.h"
#include "platform/mesh/Primitives.h"

namespace {

// One cut of a closed box whose faces are grids of n × n quads (12 n² triangles), along an oblique
// plane through its middle that crosses five of its faces.
void BM_SliceTessellatedBox(benchmark::State& state) {
    const auto subdivisions = static_cast<int>(state.range(0));
    const mesh::Mesh box = mesh::primitives::Box({2.0f, 1.0f, 3.0f}, subdivisions);
    const mesh::Plane plane({1.0f, 2.0f, 0.5f}, {0.05f, 0.02f, -0.03f});
    for (auto _ : state) {
        auto slice = mesh::SliceMesh(box, plane);
        benchmark::DoNotOptimize(slice);
    }
    const auto triangles = static_cast<double>(box.triangleCount());
    state.counters["triangles"] = triangles;
    state.counters["ns/triangle"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * triangles,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 10 092 and 99 372 triangles.
BENCHMARK(BM_SliceTessellatedBox)->Arg(29)->Arg(91)->Unit(benchmark::kMicrosecond);

// One cut across a cylinder of n segments (4 n triangles) through its middle: the cap is one
// convex loop of n points.
void BM_SliceCylinder(benchmark::State& state) {
    const auto segments = static_cast<int>(state.range(0));
    const mesh::Mesh cylinder = mesh::primitives::Cylinder(1.0f, 2.0f, segments);
    const mesh::Plane plane({0.2f, 1.0f, 0.1f}, {0.0f, 0.1f, 0.0f});
    for (auto _ : state) {
        auto slice = mesh::SliceMesh(cylinder, plane);
        benchmark::DoNotOptimize(slice);
    }
    state.counters["triangles"] = static_cast<double>(cylinder.triangleCount());
}
// 10 000 and 100 000 triangles.
BENCHMARK(BM_SliceCylinder)->Arg(2500)->Arg(25000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
