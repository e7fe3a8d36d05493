#pragma once

#include <functional>
#include <memory>

#include "ecs/Contexts.h"
#include "platform/log/Logging.h"

namespace tessera {

class MainThreadDispatcher;

// Carries an outside service's answers, which may come on any thread, to the main thread through
// the published main-thread dispatcher: an answer on the main thread runs at once, one from
// another thread at the queue's next turn. An answer is skipped once its owner is gone, and
// dropped, with an error, once there is no dispatcher. Copies are cheap and thread-safe to call.
class MainThreadHandOff {
  public:
    // Takes the dispatcher published now; main thread only.
    MainThreadHandOff(AppContext& app, std::weak_ptr<void> owner, const logging::Logger& logger);

    void operator()(std::function<void()> action) const;

  private:
    std::weak_ptr<MainThreadDispatcher> _dispatcher;
    std::weak_ptr<void> _owner;
    const logging::Logger* _logger;
};

}  // namespace tessera
