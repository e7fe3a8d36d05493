#include "app/services/mainthread/QueueOnMainThreadSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    void RunOnWorker(MainThreadDispatcher::Action action) {
        std::thread worker([&] { dispatcher().Enqueue(std::move(action)); });
        worker.join();
    }
    MainThreadDispatcher& dispatcher() { return *contexts.app().mainThreadDispatcher().Value; }

    Contexts contexts;
    QueueOnMainThreadSystem system{contexts, std::this_thread::get_id()};
};

TEST_F(QueueOnMainThreadSystemTest, InitializePublishesTheDispatcher) {
    EXPECT_FALSE(contexts.app().hasMainThreadDispatcher());
    system.Initialize();
    ASSERT_TRUE(contexts.app().hasMainThreadDispatcher());
    EXPECT_NE(contexts.app().mainThreadDispatcher().Value, nullptr);
}

TEST_F(QueueOnMainThreadSystemTest, RunsWhatOtherThreadsQueuedAtItsNextTurn) {
    system.Initialize();
    std::vector<int> ran;
    RunOnWorker([&ran] { ran.push_back(1); });
    RunOnWorker([&ran] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());

    system.Execute();
    EXPECT_THAT(ran, ElementsAre(1, 2));
    system.Execute();
    EXPECT_THAT(ran, ElementsAre(1, 2));
}

TEST_F(QueueOnMainThreadSystemTest, AFailingActionIsLoggedAndTheRestRun) {
    const auto memory = std::make_shared<logging::MemoryAppender>();
    logging::AddAppender(memory);
    system.Initialize();
    bool ranAfter = false;
    RunOnWorker([] { throw std::runtime_error("no answer"); });
    RunOnWorker([&ranAfter] { ranAfter = true; });

    system.Execute();
    logging::RemoveAppender(memory);

    EXPECT_TRUE(ranAfter);
    EXPECT_THAT(memory->Lines(),
                ElementsAre("[ERROR] tessera.MainThreadDispatcher: Queued action failed: no answer"));
}

}  // namespace
}  // namespace tessera
