/*
 * Tests loggers and the list of appenders they write to, reading the results back as formatted
 * lines from MemoryAppender. That list is shared by all loggers and outlives a single test, so the
 * LoggingTest fixture empties it before and after each one, and Captured() adds a recording
 * appender to it. The later tests change the list while messages are being delivered, from inside
 * an appender and from another thread, and check what becomes of messages logged while the list is
 * empty.
 */
#include "platform/log/Logging.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log/MemoryAppender.h"

namespace logging {
namespace {

using ::testing::ElementsAre;

class LoggingTest : public ::testing::Test {
protected:
    LoggingTest() { ClearAppenders(); }
    ~LoggingTest() override { ClearAppenders(); }

    // The test shares ownership of the appender, so its lines can still be read after it has been
    // taken off the list.
    std::shared_ptr<MemoryAppender> Captured() {
        auto appender = std::make_shared<MemoryAppender>();
        AddAppender(appender);
        return appender;
    }

    const Logger& log = GetLogger("tessera.AssetCache");
};

TEST_F(LoggingTest, EachLevelMethodLogsAtItsLevel) {
    auto captured = Captured();
    log.Debug("d");
    log.Info("i");
    log.Warn("w");
    log.Error("e");
    log.Fatal("f");
    EXPECT_THAT(captured->Lines(),
                ElementsAre("[DEBUG] tessera.AssetCache: d", "[INFO]  tessera.AssetCache: i",
                            "[WARN]  tessera.AssetCache: w", "[ERROR] tessera.AssetCache: e",
                            "[FATAL] tessera.AssetCache: f"));
}

TEST_F(LoggingTest, FormatsArgumentsButKeepsAPlainMessageVerbatim) {
    auto captured = Captured();
    log.Warn("Loaded {} but was {}", "Hand", "null");
    // Without arguments the text is not parsed as a format, so its braces need no values.
    log.Info("{} braces {}");
    EXPECT_THAT(captured->Lines(), ElementsAre("[WARN]  tessera.AssetCache: Loaded Hand but was null",
                                               "[INFO]  tessera.AssetCache: {} braces {}"));
}

TEST_F(LoggingTest, OneLoggerPerName) {
    EXPECT_EQ(&GetLogger("tessera.AssetCache"), &log);
    EXPECT_NE(&GetLogger("tessera.Other"), &log);
    EXPECT_EQ(GetLogger("tessera.Other").Name(), "tessera.Other");
}

TEST_F(LoggingTest, EveryAppenderHearsEachMessageUntilRemoved) {
    auto first = Captured();
    auto second = Captured();
    log.Info("both");
    RemoveAppender(first);
    log.Info("second only");
    ClearAppenders();
    log.Info("nobody");
    EXPECT_THAT(first->Lines(), ElementsAre("[INFO]  tessera.AssetCache: both"));
    EXPECT_THAT(second->Lines(), ElementsAre("[INFO]  tessera.AssetCache: both",
                                             "[INFO]  tessera.AssetCache: second only"));
}

// Logs once itself and takes itself off the list while handling a message.
class SelfRemovingAppender final : public IAppender {
public:
    // Takes the address of the owner's pointer because RemoveAppender wants the shared_ptr itself,
    // which does not exist yet while this object is being built. That pointer must outlive the
    // first Append.
    explicit SelfRemovingAppender(std::shared_ptr<IAppender>* self) : self_(self) {}

    void Append(const LogEvent&) override {
        if (self_ != nullptr) {
            // Cleared before logging: this appender is still on the list, so the inner message
            // comes back to Append, which would otherwise recurse without end.
            auto* self = std::exchange(self_, nullptr);
            GetLogger("tessera.Inner").Error("from an appender");
            RemoveAppender(*self);
        }
    }

private:
    std::shared_ptr<IAppender>* self_;
};

TEST_F(LoggingTest, AnAppenderMayLogAndChangeTheListWhileAppending) {
    std::shared_ptr<IAppender> reentrant;
    reentrant = std::make_shared<SelfRemovingAppender>(&reentrant);
    AddAppender(reentrant);
    auto captured = Captured();
    log.Info("outer");
    // The reentrant appender was added first, so its inner message is delivered in full before the
    // outer one reaches `captured`. The outer one must still arrive although the list shrank
    // during its delivery.
    EXPECT_THAT(captured->Lines(), ElementsAre("[ERROR] tessera.Inner: from an appender",
                                               "[INFO]  tessera.AssetCache: outer"));
    captured->Clear();
    log.Info("again");
    EXPECT_THAT(captured->Lines(), ElementsAre("[INFO]  tessera.AssetCache: again"));
}

TEST_F(LoggingTest, WorkerThreadsLogWhileAppendersChange) {
    constexpr int kThreads = 4;
    constexpr int kMessages = 300;
    auto captured = Captured();
    // Each worker counts itself out after its last message, so the loop below keeps changing the
    // list for as long as any of them logs.
    std::atomic<int> running = kThreads;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t, &running] {
            const Logger& worker = GetLogger("tessera.Worker" + std::to_string(t));
            for (int i = 0; i < kMessages; ++i) {
                worker.Info("{}", i);
            }
            --running;
        });
    }
    while (running > 0) {
        auto churn = std::make_shared<MemoryAppender>();
        AddAppender(churn);
        RemoveAppender(churn);
    }
    for (auto& worker : workers) {
        worker.join();
    }

    // The next number due from each worker. Lines of different workers may mix, but each worker's
    // own must come complete and in order; a lost, doubled or garbled line breaks the comparison.
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : captured->Lines()) {
        // "[INFO]  " takes 8 characters and "tessera.Worker" 14, so the worker's digit is at index
        // 22. This holds for up to ten workers.
        const int t = line[22] - '0';
        ASSERT_EQ(line, "[INFO]  tessera.Worker" + std::to_string(t) + ": " + std::to_string(next[t]));
        ++next[t];
    }
    EXPECT_THAT(next, ::testing::Each(kMessages));
}

// Holding is a global setting too. This destructor runs before the base class empties the list, so
// messages of later tests are not held and handed to their first appender.
class HeldMessagesTest : public LoggingTest {
protected:
    ~HeldMessagesTest() override { HoldMessagesWhileNoAppender(0); }
};

TEST_F(HeldMessagesTest, MessagesWithoutAnAppenderReachTheNextOneAdded) {
    log.Info("dropped before holding");
    HoldMessagesWhileNoAppender(10);
    log.Warn("early {}", 1);
    GetLogger("android.SystemLocale").Warn("early 2");
    auto first = Captured();
    log.Info("live");
    // Empties the list, so holding sets in again without a new call.
    RemoveAppender(first);
    log.Error("after the appender went");
    auto second = Captured();
    // Held messages are handed over once: `second` took the error, and nothing is left for
    // `third`.
    auto third = Captured();

    EXPECT_THAT(first->Lines(),
                ElementsAre("[WARN]  tessera.AssetCache: early 1", "[WARN]  android.SystemLocale: early 2",
                            "[INFO]  tessera.AssetCache: live"));
    EXPECT_THAT(second->Lines(), ElementsAre("[ERROR] tessera.AssetCache: after the appender went"));
    EXPECT_THAT(third->Lines(), ElementsAre());
}

TEST_F(HeldMessagesTest, MessagesBeyondTheLimitAreCountedAndAStopDropsTheHeldOnes) {
    // With room for two, messages 1 and 2 are kept and 3 to 5 only counted, which gives the "3
    // more" in the warning that follows the held ones.
    HoldMessagesWhileNoAppender(2);
    for (int i = 1; i <= 5; ++i) {
        log.Info("message {}", i);
    }
    auto captured = Captured();
    EXPECT_THAT(captured->Lines(),
                ElementsAre("[INFO]  tessera.AssetCache: message 1", "[INFO]  tessera.AssetCache: message 2",
                            "[WARN]  logging: 3 more messages logged before any appender were dropped"));

    RemoveAppender(captured);
    log.Info("held, then dropped");
    // Zero both ends the holding and discards what is held, so the appender added last gets
    // neither message.
    HoldMessagesWhileNoAppender(0);
    log.Info("not held");
    EXPECT_THAT(Captured()->Lines(), ElementsAre());
}

}  // namespace
}  // namespace logging
