#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "platform/ecs/ReactiveSystem.h"
#include "tests/platform/ecs/TestContext.h"

namespace testing_ecs {
namespace {

using bench::AllocationCount;
using bench::ReportAllocations;

void WatchWithGroups(TestContext& context, int groups) {
    const std::vector<ecs::Matcher> matchers = {
        ecs::Matcher::AllOf({kA}),          ecs::Matcher::AllOf({kA, kB}),       ecs::Matcher::AllOf({kA, kName}),
        ecs::Matcher::AllOf({kA, kFlag}),   ecs::Matcher::AllOf({kA, kB, kName}), ecs::Matcher::AllOf({kA, kB, kFlag}),
        ecs::Matcher::AnyOf({kA, kB}),      ecs::Matcher::AnyOf({kA, kName}),    ecs::Matcher::AnyOf({kA, kFlag}),
        ecs::Matcher::AllOf({kA}).NoneOf({kName}),
    };
    for (int i = 0; i < groups; ++i) {
        context.GetGroup(matchers[static_cast<std::size_t>(i)]);
    }
}

void BM_CreateDestroyWithTwoComponents(benchmark::State& state) {
    TestContext context;
    context.CreateEntity()->Destroy();  // warm the pools
    const long long before = AllocationCount();
    for (auto _ : state) {
        TestEntity* e = context.CreateEntity();
        e->AddA(1);
        e->AddB(2);
        e->Destroy();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CreateDestroyWithTwoComponents);

void BM_Replace(benchmark::State& state) {
    TestContext context;
    WatchWithGroups(context, static_cast<int>(state.range(0)));
    TestEntity* e = context.CreateEntity();
    e->AddA(0);
    e->AddB(0);
    e->ReplaceA(1);  // warm the pool
    const long long before = AllocationCount();
    int value = 0;
    for (auto _ : state) {
        e->ReplaceA(++value);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Replace)->Arg(0)->Arg(10);

void BM_AddRemove(benchmark::State& state) {
    TestContext context;
    WatchWithGroups(context, static_cast<int>(state.range(0)));
    TestEntity* e = context.CreateEntity();
    e->AddB(0);
    e->AddA(0);
    e->RemoveComponent(kA);
    const long long before = AllocationCount();
    for (auto _ : state) {
        e->AddA(1);
        e->RemoveComponent(kA);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_AddRemove)->Arg(0)->Arg(10);

void BM_IterateGroupOf100000(benchmark::State& state) {
    TestContext context;
    auto& group = context.GetGroup(ecs::Matcher::AllOf({kA}));
    for (int i = 0; i < 100000; ++i) {
        context.CreateEntity()->AddA(i);
    }
    std::vector<TestEntity*> buffer;
    for (auto _ : state) {
        long long sum = 0;
        for (TestEntity* e : group.GetEntities(buffer)) {
            sum += e->a().Value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_IterateGroupOf100000);

class SumSystem : public ecs::ReactiveSystem<TestEntity> {
public:
    explicit SumSystem(TestContext& context)
        : ReactiveSystem(context.CreateCollector(ecs::Matcher::AllOf({kA}), ecs::GroupEvent::Added)) {}
    long long sum = 0;

protected:
    bool Filter(TestEntity* e) override { return e->HasComponent(kA); }
    void Execute(std::vector<TestEntity*>& entities) override {
        for (TestEntity* e : entities) {
            sum += e->a().Value;
        }
    }
};

void BM_ReactiveSystemOver1000Changes(benchmark::State& state) {
    TestContext context;
    SumSystem system(context);
    std::vector<TestEntity*> entities;
    for (int i = 0; i < 1000; ++i) {
        entities.push_back(context.CreateEntity());
        entities.back()->AddA(i);
    }
    static_cast<ecs::IExecuteSystem&>(system).Execute();
    const long long before = AllocationCount();
    for (auto _ : state) {
        for (TestEntity* e : entities) {
            e->ReplaceA(1);
        }
        static_cast<ecs::IExecuteSystem&>(system).Execute();
    }
    benchmark::DoNotOptimize(system.sum);
    state.SetItemsProcessed(state.iterations() * 1000);
    ReportAllocations(state, before);
}
BENCHMARK(BM_ReactiveSystemOver1000Changes);

}  // namespace
}  // namespace testing_ecs

BENCHMARK_MAIN();
