/*
 * Checks that InitializedEvent calls its handlers in the order they subscribed, and that a handler
 * can be removed, even by itself during a raise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "services/ads/InitializedEvent.h"

namespace tessera::testing {
namespace {

TEST(InitializedEventTest, CallsHandlersInOrderUntilUnsubscribed) {
    InitializedEvent event;
    std::vector<int> calls;
    event.Subscribe([&] { calls.push_back(1); });
    const auto second = event.Subscribe([&] { calls.push_back(2); });
    event.Raise();
    event.Unsubscribe(second);
    // No handler has this number, so the call must change nothing: handler 1 still runs in the
    // second raise.
    event.Unsubscribe(second + 10);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST(InitializedEventTest, HandlerMayUnsubscribeWhileRaised) {
    InitializedEvent event;
    int calls = 0;
    // Declared ahead of the lambda, which captures it by reference and reads it only in Raise(),
    // when Subscribe() has already assigned it.
    InitializedEvent::Subscription self = 0;
    self = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(self);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tessera::testing
