/*
 * Checks a dispatcher that runs actions on one chosen thread. Enqueue runs an action at once when
 * called on that thread; from another thread it stores the action until RunQueue is called on the
 * chosen one. The fixture names the test's own thread as the main thread and collects the names of
 * executed actions and the reported errors. Worker threads are real, and apart from the stress
 * test each is joined before the test goes on, which keeps the order predictable.
 */
#include "app/services/dispatch/MainThreadDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tessera {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MainThreadDispatcherTest : public ::testing::Test {
  protected:
    // Runs body on a worker thread and waits for it.
    static void OnWorker(const std::function<void()>& body) { std::thread(body).join(); }

    // The action owns its name but points back to the fixture, so it must run before the fixture
    // is destroyed.
    MainThreadDispatcher::Action Record(std::string name) {
        return [this, name = std::move(name)] { ran.push_back(name); };
    }

    // No lock guards this list, because recorded actions run only on the test's thread; workers
    // merely enqueue them. It and errors are declared before the dispatcher, so they outlive it.
    std::vector<std::string> ran;
    std::vector<std::string> errors;
    MainThreadDispatcher dispatcher{std::this_thread::get_id(),
                                    [this](std::string_view message) { errors.emplace_back(message); }};
};

TEST_F(MainThreadDispatcherTest, OnTheMainThreadAnActionRunsAtOnce) {
    dispatcher.Enqueue(Record("now"));
    EXPECT_THAT(ran, ElementsAre("now"));
}

TEST_F(MainThreadDispatcherTest, ActionsFromAWorkerRunInOrderAtTheNextRun) {
    OnWorker([this] {
        dispatcher.Enqueue(Record("first"));
        dispatcher.Enqueue(Record("second"));
    });
    EXPECT_THAT(ran, IsEmpty());
    dispatcher.RunQueue();
    EXPECT_THAT(ran, ElementsAre("first", "second"));
    // The second run adds nothing, which shows that the first one emptied the queue.
    dispatcher.RunQueue();
    EXPECT_THAT(ran, ElementsAre("first", "second"));
}

TEST_F(MainThreadDispatcherTest, RunningTheQueueOffTheMainThreadDoesNothing) {
    OnWorker([this] {
        dispatcher.Enqueue(Record("queued"));
        // Called off the main thread, this must neither run the action nor drop it; the later run
        // on the test's thread still finds it.
        dispatcher.RunQueue();
    });
    EXPECT_THAT(ran, IsEmpty());
    dispatcher.RunQueue();
    EXPECT_THAT(ran, ElementsAre("queued"));
}

TEST_F(MainThreadDispatcherTest, AnActionQueuedFromAWorkerDuringARunWaitsForTheNextRun) {
    OnWorker([this] {
        dispatcher.Enqueue([this] {
            ran.push_back("batch");
            // The running action waits here for a worker that calls Enqueue. If RunQueue held a
            // lock that Enqueue needs while running actions, neither thread could go on and the
            // test would hang.
            OnWorker([this] { dispatcher.Enqueue(Record("from worker")); });
            // Already on the main thread, so this runs at once, ahead of the worker's action
            // although it was enqueued after it.
            dispatcher.Enqueue(Record("from main"));
        });
    });
    dispatcher.RunQueue();
    EXPECT_THAT(ran, ElementsAre("batch", "from main"));
    dispatcher.RunQueue();
    EXPECT_THAT(ran, ElementsAre("batch", "from main", "from worker"));
}

TEST_F(MainThreadDispatcherTest, AThrowingActionIsReportedAndTheOthersStillRun) {
    OnWorker([this] {
        dispatcher.Enqueue(Record("before"));
        dispatcher.Enqueue([] { throw std::runtime_error("boom"); });
        // An int is not a std::exception, so there is no message to quote and the generic text is
        // reported.
        dispatcher.Enqueue([] { throw 7; });
        dispatcher.Enqueue(Record("after"));
    });
    dispatcher.RunQueue();
    EXPECT_THAT(ran, ElementsAre("before", "after"));
    EXPECT_THAT(errors,
                ElementsAre("Queued action failed: boom", "Queued action failed with an unknown exception"));

    // An action run directly from Enqueue is covered too: its exception goes to the reporter and
    // does not reach the caller.
    dispatcher.Enqueue([] { throw std::runtime_error("at once"); });
    EXPECT_EQ(errors.back(), "Queued action failed: at once");
}

TEST_F(MainThreadDispatcherTest, ManyWorkersLoseNoAction) {
    constexpr int kWorkers = 8;
    constexpr int kActionsEach = 200;
    // A plain int is enough although eight threads are involved, since the increments happen only
    // inside RunQueue on this thread.
    int count = 0;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < kActionsEach; ++i) {
                dispatcher.Enqueue([&count] { ++count; });
            }
        });
    }
    // Runs concurrently with the workers; whatever is not taken yet waits for the last run.
    for (int pass = 0; pass < 10; ++pass) {
        dispatcher.RunQueue();
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Must follow the joins: only then is every action enqueued, so this run brings the count to 8
    // * 200 = 1600.
    dispatcher.RunQueue();
    EXPECT_EQ(count, kWorkers * kActionsEach);
}

TEST(MainThreadDispatcherConstruction, RejectsAMissingErrorReporter) {
    // A null reporter is refused on construction, before any action could fail with nowhere to
    // report it.
    EXPECT_THROW(MainThreadDispatcher(std::this_thread::get_id(), nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace tessera
