/*
 * Checks when, and on which thread, a request for the advertising identifier is answered: not at
 * all by default, inside the request, or later when Answer is called. The class under test is
 * driven through static calls, so its state outlives a test and the fixture resets it on both
 * sides. Request stores what the callback receives in `received`, which the tests then compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/AdvertisingIdentifier.h"

namespace engine {
namespace {

struct Received {
    std::string id;
    bool trackingEnabled = false;
    std::thread::id thread;
};

class AdvertisingIdentifierTest : public ::testing::Test {
  protected:
    AdvertisingIdentifierTest() { AdvertisingIdentifier::Reset(); }
    // Held callbacks capture the fixture through `this`, so they have to be dropped before it goes
    // away.
    ~AdvertisingIdentifierTest() override { AdvertisingIdentifier::Reset(); }

    bool Request() {
        return AdvertisingIdentifier::RequestAsync(
            [this](const std::string& id, bool tracking, const std::string&) {
                received.push_back({id, tracking, std::this_thread::get_id()});
            });
    }

    std::vector<Received> received;
};

TEST_F(AdvertisingIdentifierTest, IsUnsupportedByDefaultAndNeverCallsBack) {
    EXPECT_FALSE(Request());
    EXPECT_EQ(AdvertisingIdentifier::Answer(), 0u);
    EXPECT_TRUE(received.empty());
}

TEST_F(AdvertisingIdentifierTest, AnswersInsideTheRequest) {
    AdvertisingIdentifier::SetMode(AdvertisingIdentifier::Mode::AnswerAtOnce);
    AdvertisingIdentifier::SetAnswer("ad-id", true);
    EXPECT_TRUE(Request());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, "ad-id");
    EXPECT_TRUE(received[0].trackingEnabled);
}

TEST_F(AdvertisingIdentifierTest, HeldRequestsWaitForTheAnswerOnTheAnsweringThread) {
    AdvertisingIdentifier::SetMode(AdvertisingIdentifier::Mode::Hold);
    AdvertisingIdentifier::SetAnswer("late", false);
    EXPECT_TRUE(Request());
    EXPECT_TRUE(Request());
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(AdvertisingIdentifier::Held(), 2u);

    std::thread::id worker;
    std::thread thread([&] {
        worker = std::this_thread::get_id();
        // Answer runs the held callbacks on the calling thread and returns how many there were.
        EXPECT_EQ(AdvertisingIdentifier::Answer(), 2u);
    });
    // The join comes before the checks because the worker writes `received` and `worker` without a
    // lock.
    thread.join();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].id, "late");
    EXPECT_EQ(received[1].thread, worker);
    EXPECT_EQ(AdvertisingIdentifier::Held(), 0u);
}

TEST_F(AdvertisingIdentifierTest, ResetDropsHeldRequests) {
    AdvertisingIdentifier::SetMode(AdvertisingIdentifier::Mode::Hold);
    EXPECT_TRUE(Request());
    AdvertisingIdentifier::Reset();
    // Zero shows that the held request is gone and not merely waiting.
    EXPECT_EQ(AdvertisingIdentifier::Answer(), 0u);
    EXPECT_TRUE(received.empty());
}

}  // namespace
}  // namespace engine
