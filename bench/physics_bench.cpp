/*
 * Times one fixed physics step over 200 rigidbodies and reports the heap allocations per step. The
 * setup builds a static ground and two groups of 100 boxes, and the drop lambda puts both groups
 * back in their starting poses. One step runs before the allocation count is read, then the timed
 * loop steps the world and repeats the drop at intervals with the timer paused.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/StaticBody.h"

namespace {

using math::Vector3;

constexpr int kRows = 10;          // a 10 × 10 grid of resting boxes and one of falling boxes
constexpr int kStepsPerDrop = 40;  // the falling boxes reach the others in about 0.8 s
constexpr float kStep = 0.02f;

// The game's physics in one fixed step: 100 boxes resting on a ground and 100 falling onto them.
void BM_PhysicsStep200Bodies(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Host host{clock};
    // Built on the host, which is built on the clock; reverse destruction order removes the world
    // first.
    physics::PhysicsWorld world{host};
    engine::SceneObject& ground = host.CreateObject("ground");
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::BoxCollider>().setSize({100.0f, 1.0f, 100.0f});
    ground.AddComponent<physics::StaticBody>();

    std::vector<physics::Rigidbody*> resting;
    std::vector<physics::Rigidbody*> falling;
    for (int x = 0; x < kRows; ++x) {
        for (int z = 0; z < kRows; ++z) {
            for (auto* group : {&resting, &falling}) {
                engine::SceneObject& box = host.CreateObject("box");
                box.transform().setLocalScale(Vector3::one() * 0.5f);
                box.AddComponent<engine::BoxCollider>();
                group->push_back(&box.AddComponent<physics::Rigidbody>());
            }
        }
    }
    const auto drop = [&] {
        // The index gives column i % 10 and row i / 10: box 23 stands at x = 2.1, z = 1.4.
        for (int i = 0; i < kRows * kRows; ++i) {
            const Vector3 spot{static_cast<float>(i % kRows) * 0.7f, 0.25f,
                               static_cast<float>(i / kRows) * 0.7f};
            resting[i]->setPosition(spot);
            falling[i]->setPosition(spot + Vector3{0.1f, 3.0f, 0.1f});
            // Velocities are cleared along with the pose, otherwise motion from the previous drop
            // would carry into the next.
            for (physics::Rigidbody* body : {resting[i], falling[i]}) {
                body->setRotation(math::Quaternion::identity());
                body->setVelocity(Vector3::zero());
                body->setAngularVelocity(Vector3::zero());
            }
        }
    };
    drop();
    world.Step(kStep);

    const long long before = bench::AllocationCount();
    int steps = 0;
    for (auto _ : state) {
        // The step before the loop plus 39 timed ones make the first drop last 40 steps, as long
        // as the later ones.
        if (++steps % kStepsPerDrop == 0) {
            state.PauseTiming();
            drop();
            state.ResumeTiming();
        }
        world.Step(kStep);
    }
    bench::ReportAllocations(state, before);
    state.counters["bodies"] = world.bodyCount();
}
BENCHMARK(BM_PhysicsStep200Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
