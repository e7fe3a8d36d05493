/*
 * Pins down how an event and its subscriptions share a lifetime: handlers run in the order they
 * subscribed, a handler stops once its Subscription is reset or destroyed, and a Subscription can
 * still be reset after its event is gone.
 */
#include "platform/sdk/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sdk {
namespace {

using ::testing::ElementsAre;

TEST(EventTest, HandlersRunInSubscriptionOrderUntilTheirSubscriptionEnds) {
    Event<int> event;
    std::vector<std::string> calls;
    Subscription first =
        event.Subscribe([&](int value) { calls.push_back("first " + std::to_string(value)); });
    {
        Subscription second =
            event.Subscribe([&](int value) { calls.push_back("second " + std::to_string(value)); });
        event.Raise(1);
    }
    event.Raise(2);
    first.Reset();
    event.Raise(3);

    EXPECT_THAT(calls, ElementsAre("first 1", "second 1", "first 2"));
    EXPECT_EQ(event.count(), 0u);
}

TEST(EventTest, AHandlerUnsubscribedDuringARaiseIsNotCalled) {
    Event<> event;
    std::optional<Subscription> second;
    int secondCalls = 0;
    // The first handler ends the second subscription while Raise is still under way, so calling
    // from a list copied beforehand, without checking again, would count 1 here.
    Subscription first = event.Subscribe([&] { second.reset(); });
    second = event.Subscribe([&] { ++secondCalls; });

    event.Raise();

    EXPECT_EQ(secondCalls, 0);
}

TEST(EventTest, ASubscriptionMayOutliveItsEvent) {
    Subscription subscription;
    {
        Event<> event;
        subscription = event.Subscribe([] {});
    }
    subscription.Reset();
}

}  // namespace
}  // namespace sdk
