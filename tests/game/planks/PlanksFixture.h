#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/services/dispatch/MainThreadDispatcher.h"
#include "app/services/tweens/AppTweens.h"
#include "game/planks/PlankTemplates.h"
#include "platform/engine/Behaviour.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/mesh/AsyncMeshSlicer.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace tessera::testing {

// Runs what other threads handed to the dispatcher, once a frame, as the app's queue system does.
class DispatcherQueue final : public engine::Behaviour {
  public:
    explicit DispatcherQueue(MainThreadDispatcher& dispatcher) : _dispatcher(dispatcher) {}

  protected:
    void Update() override { _dispatcher.RunQueue(); }

  private:
    MainThreadDispatcher& _dispatcher;
};

// The scene the plank stack, the cube block and the damage model run in: physics over a ground at
// height 0, the app's tweens, the plank templates, and a mesh slicer whose results come back
// through the main-thread dispatcher. Log lines are captured.
class PlanksTest : public physics::testing::PhysicsTest {
  public:
    PlanksTest() {
        AppTweens::AttachTo(host);
        RegisterPlankTemplates(host.resources());
        queue = &Create("MainThreadQueue").AddComponent<DispatcherQueue>(*dispatcher);
        logging::ClearAppenders();
        logging::AddAppender(logLines);
    }
    ~PlanksTest() override { logging::ClearAppenders(); }

    // Waits (on the wall clock) until `count` cut results have been handed over in all, then runs
    // the frame in which they arrive.
    void RunFrameOnceCut(int count) {
        {
            std::unique_lock lock(mutex);
            ASSERT_TRUE(
                handedOver.wait_for(lock, std::chrono::seconds(10), [&] { return cutsHandedOver >= count; }))
                << cutsHandedOver << " of " << count << " cuts handed over";
        }
        host.runFrames(1);
    }

    // Gives a wrongly asked cut time to come back; the count of results handed over so far.
    int CutsAfterAWhile() {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::lock_guard lock(mutex);
        return cutsHandedOver;
    }

    bool Logged(const std::string& part) const {
        for (const std::string& line : logLines->Lines()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::SceneObject& Instantiate(const char* asset, engine::SceneObject* parent = nullptr) {
        return *host.Instantiate(*host.resources().Load(asset), parent ? &parent->transform() : nullptr);
    }

    // Disable it to hold cut results back.
    DispatcherQueue* queue = nullptr;
    std::shared_ptr<logging::MemoryAppender> logLines = std::make_shared<logging::MemoryAppender>();
    std::shared_ptr<MainThreadDispatcher> dispatcher = std::make_shared<MainThreadDispatcher>(
        std::this_thread::get_id(), [](std::string_view message) { ADD_FAILURE() << message; });
    std::mutex mutex;
    std::condition_variable handedOver;
    int cutsHandedOver = 0;
    // Last, so that its worker stops before anything it hands over to goes.
    mesh::AsyncMeshSlicer slicer{[this, handle = std::weak_ptr<MainThreadDispatcher>(dispatcher)](
                                     mesh::AsyncMeshSlicer::Action action) {
        MainThreadDispatcher::Enqueue(handle, std::move(action));
        const std::lock_guard lock(mutex);
        ++cutsHandedOver;
        handedOver.notify_all();
    }};
};

}  // namespace tessera::testing
