/*
 * Numbers subscriptions upward from 1 and keeps their handlers in that order.
 */
#include "services/ads/InitializedEvent.h"

#include <algorithm>

namespace tessera {

InitializedEvent::Subscription InitializedEvent::Subscribe(Handler handler) {
    const Subscription subscription = _next++;
    _handlers.emplace_back(subscription, std::move(handler));
    return subscription;
}

void InitializedEvent::Unsubscribe(Subscription subscription) {
    std::erase_if(_handlers, [subscription](const auto& entry) { return entry.first == subscription; });
}

void InitializedEvent::Raise() const {
    // Handlers run from a copy, so a subscription change made by one cannot invalidate the loop.
    const auto handlers = _handlers;
    for (const auto& [subscription, handler] : handlers) {
        handler();
    }
}

}  // namespace tessera
