/*
 * Exercises the hand-over of actions from worker threads to the main thread. Initialize()
 * publishes a weak handle to the dispatcher in the app context; workers pass actions to Enqueue()
 * with that handle, and Execute() runs them on the thread whose id the system was given. The first
 * fixture covers this normal path, the second what a worker meets once the system is gone.
 * Enqueue() reports by its result whether the action was accepted.
 */
#include "app/services/mainthread/QueueOnMainThreadSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;

class QueueOnMainThreadSystemTest : public ::testing::Test {
  protected:
    // Hands the action over from a thread of its own, through the published handle; false when
    // it was dropped.
    bool RunOnWorker(MainThreadDispatcher::Action action) {
        // The handle is copied on the calling thread, so the worker never reads the contexts.
        const std::weak_ptr<MainThreadDispatcher> handle = dispatcher();
        bool handedOver = false;
        std::thread worker([&] { handedOver = MainThreadDispatcher::Enqueue(handle, std::move(action)); });
        // Joining first makes the plain bool readable without a race and lets successive calls
        // queue their actions in a fixed order.
        worker.join();
        return handedOver;
    }
    std::weak_ptr<MainThreadDispatcher> dispatcher() { return contexts.app().mainThreadDispatcher().Value; }

    Contexts contexts;
    // The test thread plays the main thread, so the tests call Execute() directly.
    QueueOnMainThreadSystem system{contexts, std::this_thread::get_id()};
};

TEST_F(QueueOnMainThreadSystemTest, InitializePublishesTheDispatcher) {
    EXPECT_FALSE(contexts.app().hasMainThreadDispatcher());
    system.Initialize();
    ASSERT_TRUE(contexts.app().hasMainThreadDispatcher());
    EXPECT_NE(dispatcher().lock(), nullptr);
}

TEST_F(QueueOnMainThreadSystemTest, RunsWhatOtherThreadsQueuedAtItsNextTurn) {
    system.Initialize();
    std::vector<int> ran;
    EXPECT_TRUE(RunOnWorker([&ran] { ran.push_back(1); }));
    EXPECT_TRUE(RunOnWorker([&ran] { ran.push_back(2); }));
    // Both workers have ended by now, so an action run at once on the worker would already show
    // here.
    EXPECT_TRUE(ran.empty());

    system.Execute();
    EXPECT_THAT(ran, ElementsAre(1, 2));
    // A second turn adds nothing, which shows that the first one emptied the queue.
    system.Execute();
    EXPECT_THAT(ran, ElementsAre(1, 2));
}

TEST_F(QueueOnMainThreadSystemTest, AFailingActionIsLoggedAndTheRestRun) {
    const auto memory = std::make_shared<logging::MemoryAppender>();
    logging::AddAppender(memory);
    system.Initialize();
    bool ranAfter = false;
    // The action throws inside Execute(), not on the worker, where an escaping exception would end
    // the process.
    RunOnWorker([] { throw std::runtime_error("no answer"); });
    RunOnWorker([&ranAfter] { ranAfter = true; });

    system.Execute();
    logging::RemoveAppender(memory);

    EXPECT_TRUE(ranAfter);
    EXPECT_THAT(memory->Lines(),
                ElementsAre("[ERROR] tessera.MainThreadDispatcher: Queued action failed: no answer"));
}

// The system goes at quit, while threads of outside services may still answer.
class DispatcherAfterQuitTest : public ::testing::Test {
  protected:
    DispatcherAfterQuitTest() {
        system->Initialize();
        handle = contexts.app().mainThreadDispatcher().Value;
    }

    Contexts contexts;
    // Held by pointer so a test can end the system while the contexts live on. It is declared
    // after them because it is built from them.
    std::unique_ptr<QueueOnMainThreadSystem> system =
        std::make_unique<QueueOnMainThreadSystem>(contexts, std::this_thread::get_id());
    std::weak_ptr<MainThreadDispatcher> handle;  // as a worker keeps it
};

TEST_F(DispatcherAfterQuitTest, AnActionHandedOverAfterQuitIsDropped) {
    system.reset();
    // The component stays in the context after the system has gone; only the handle in it has
    // expired.
    EXPECT_TRUE(contexts.app().mainThreadDispatcher().Value.expired());

    // Starts as true so that the check below passes only if Enqueue() really returned false.
    bool handedOver = true;
    bool ran = false;
    std::thread worker([&] { handedOver = MainThreadDispatcher::Enqueue(handle, [&ran] { ran = true; }); });
    worker.join();
    EXPECT_FALSE(handedOver);
    EXPECT_FALSE(ran);
}

TEST_F(DispatcherAfterQuitTest, AWorkerHandingOverWhileTheSystemGoesIsCutOffSafely) {
    std::atomic<int> accepted = 0;
    std::atomic<bool> dropped = false;
    // The worker hands over empty actions until one is refused. The counter and the flag are
    // atomic because two threads use them.
    std::thread worker([&] {
        while (MainThreadDispatcher::Enqueue(handle, [] {})) {
            ++accepted;
        }
        dropped = true;
    });
    // Waiting for 100 accepted actions ensures that the worker is in its loop when the system is
    // destroyed.
    while (accepted < 100) {
        std::this_thread::yield();
    }
    system->Execute();
    system.reset();
    // The join returns only after a refusal; a dispatcher that kept accepting would make the test
    // hang here.
    worker.join();
    EXPECT_TRUE(dropped);
}

}  // namespace
}  // namespace tessera
