#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "platform/ecs/ReactiveSystem.h"
#include "tests/platform/ecs/TestContext.h"

namespace testing_ecs {
namespace {

using bench::AllocationCount;
using bench::ReportAllocations;

constexpr int kWatchers = 10;

// Ten distinct matchers that all follow slot A: the groups, or collectors, that watch a change of A.
std::vector<ecs::Matcher> WatchingMatchers() {
    return {
        ecs::Matcher::AllOf({kA}),        ecs::Matcher::AllOf({kA, kB}),        ecs::Matcher::AllOf({kA, kName}),
        ecs::Matcher::AllOf({kA, kFlag}), ecs::Matcher::AllOf({kA, kB, kName}), ecs::Matcher::AllOf({kA, kB, kFlag}),
        ecs::Matcher::AnyOf({kA, kB}),    ecs::Matcher::AnyOf({kA, kName}),     ecs::Matcher::AnyOf({kA, kFlag}),
        ecs::Matcher::AllOf({kA}).NoneOf({kName}),
    };
}

void WatchWithGroups(TestContext& context, int groups) {
    const std::vector<ecs::Matcher> matchers = WatchingMatchers();
    for (int i = 0; i < groups; ++i) {
        context.GetGroup(matchers[static_cast<std::size_t>(i)]);
    }
}

std::vector<std::unique_ptr<ecs::Collector<TestEntity>>> WatchWithCollectors(TestContext& context) {
    std::vector<std::unique_ptr<ecs::Collector<TestEntity>>> collectors;
    for (const ecs::Matcher& matcher : WatchingMatchers()) {
        collectors.push_back(context.CreateCollector(matcher, ecs::GroupEvent::Added));
    }
    return collectors;
}

// Times one step of each iteration by hand, so that the preparation around it is left out.
template <class Step>
void TimeStep(benchmark::State& state, const Step& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void BM_CreateDestroyWithTwoComponents(benchmark::State& state) {
    TestContext context;
    TestEntity* warm = context.CreateEntity();  // warm the entity and the record pools
    warm->AddA(1);
    warm->AddB(2);
    warm->Destroy();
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

TestEntity* ReplacedEntity(TestContext& context) {
    TestEntity* e = context.CreateEntity();
    e->AddA(0);
    e->AddB(0);
    e->ReplaceA(1);  // warm the pool
    return e;
}

void ReplaceRepeatedly(benchmark::State& state, TestEntity* e) {
    const long long before = AllocationCount();
    int value = 0;
    for (auto _ : state) {
        e->ReplaceA(++value);
    }
    ReportAllocations(state, before);
}

// Groups that follow the slot, without observers.
void BM_Replace(benchmark::State& state) {
    TestContext context;
    WatchWithGroups(context, static_cast<int>(state.range(0)));
    ReplaceRepeatedly(state, ReplacedEntity(context));
}
BENCHMARK(BM_Replace)->Arg(0)->Arg(kWatchers);

// Collectors of ten groups that follow the slot; the entity is collected by the first replace and held
// from then on, as between two turns of their systems.
void BM_ReplaceWatchedByCollectors(benchmark::State& state) {
    TestContext context;
    const auto collectors = WatchWithCollectors(context);
    ReplaceRepeatedly(state, ReplacedEntity(context));
    benchmark::DoNotOptimize(collectors.front()->count());
}
BENCHMARK(BM_ReplaceWatchedByCollectors);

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
BENCHMARK(BM_AddRemove)->Arg(0)->Arg(kWatchers);

constexpr int kIterated = 100000;

// Sums over a group of 100 000 entities holding A and B, summed by the given pass over the group.
template <class Sum>
void IterateGroupOf100000(benchmark::State& state, const Sum& sum) {
    TestContext context;
    auto& group = context.GetGroup(ecs::Matcher::AllOf({kA, kB}));
    for (int i = 0; i < kIterated; ++i) {
        TestEntity* e = context.CreateEntity();
        e->AddA(i);
        e->AddB(-i);
    }
    const long long before = AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(sum(group));
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kIterated);
}

// The group's own array, each record read through its entity.
void BM_IterateGroupOf100000(benchmark::State& state) {
    IterateGroupOf100000(state, [](const ecs::Group<TestEntity>& group) {
        long long sum = 0;
        for (ecs::Entity* entity : group.entities()) {
            const auto* e = static_cast<TestEntity*>(entity);
            sum += e->a().Value + 2 * e->b().Value;
        }
        return sum;
    });
}
BENCHMARK(BM_IterateGroupOf100000);

// The records packed with the group's entities.
void BM_IterateGroupOf100000Packed(benchmark::State& state) {
    IterateGroupOf100000(state, [](const ecs::Group<TestEntity>& group) {
        long long sum = 0;
        group.Each<AComponent, BComponent>(
            {kA, kB}, [&](TestEntity*, const AComponent& a, const BComponent& b) { sum += a.Value + 2 * b.Value; });
        return sum;
    });
}
BENCHMARK(BM_IterateGroupOf100000Packed);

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

struct ReactiveSetup {
    explicit ReactiveSetup(TestContext& context) : system(context) {
        for (int i = 0; i < 1000; ++i) {
            entities.push_back(context.CreateEntity());
            entities.back()->AddA(i);
        }
        Turn();
        Change();  // the first change and turn grow the pool, the collection and the batch
        Turn();
    }
    void Change() {
        for (TestEntity* e : entities) {
            e->ReplaceA(1);
        }
    }
    void Turn() { static_cast<ecs::IExecuteSystem&>(system).Execute(); }

    SumSystem system;
    std::vector<TestEntity*> entities;
};

// A reactive system's turn over 1 000 collected entities: filter, batch, clear, execute, release.
// The 1 000 replaces that feed its collector run untimed before each turn.
void BM_ReactiveSystemTurnOver1000Changes(benchmark::State& state) {
    TestContext context;
    ReactiveSetup setup(context);
    const long long before = AllocationCount();
    for (auto _ : state) {
        setup.Change();
        TimeStep(state, [&] { setup.Turn(); });
    }
    benchmark::DoNotOptimize(setup.system.sum);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ReactiveSystemTurnOver1000Changes)->UseManualTime();

// The 1 000 replaces themselves, each collected; the system's turn runs untimed after them.
void BM_1000ChangesFeedingAReactiveSystem(benchmark::State& state) {
    TestContext context;
    ReactiveSetup setup(context);
    const long long before = AllocationCount();
    for (auto _ : state) {
        TimeStep(state, [&] { setup.Change(); });
        setup.Turn();
    }
    benchmark::DoNotOptimize(setup.system.sum);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_1000ChangesFeedingAReactiveSystem)->UseManualTime();

}  // namespace
}  // namespace testing_ecs

BENCHMARK_MAIN();
