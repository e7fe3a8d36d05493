#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tessera {

// An event without arguments whose handlers can subscribe and unsubscribe, also while it is raised.
class InitializedEvent {
  public:
    using Handler = std::function<void()>;
    using Subscription = std::uint64_t;

    Subscription Subscribe(Handler handler);
    // Unknown subscriptions are ignored.
    void Unsubscribe(Subscription subscription);
    // Calls the handlers subscribed when it starts, in subscription order.
    void Raise() const;

  private:
    std::vector<std::pair<Subscription, Handler>> _handlers;
    Subscription _next = 1;
};

}  // namespace tessera
