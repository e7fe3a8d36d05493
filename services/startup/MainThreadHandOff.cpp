/*
 * Posts actions to the main-thread dispatcher that was published when the hand-off was made.
 * Dispatcher and owner are held weakly, so a copy kept by an SDK callback extends the life of
 * neither.
 */
#include "services/startup/MainThreadHandOff.h"

#include <utility>

#include "app/services/dispatch/MainThreadDispatcher.h"

namespace tessera {

MainThreadHandOff::MainThreadHandOff(AppContext& app, std::weak_ptr<void> owner,
                                     const logging::Logger& logger)
    : _dispatcher(app.hasMainThreadDispatcher() ? app.mainThreadDispatcher().Value
                                                : std::weak_ptr<MainThreadDispatcher>()),
      _owner(std::move(owner)),
      _logger(&logger) {}

void MainThreadHandOff::operator()(std::function<void()> action) const {
    const bool posted =
        MainThreadDispatcher::Enqueue(_dispatcher, [owner = _owner, action = std::move(action)] {
            // Checked when the action runs rather than when it is posted, since the owner may be
            // destroyed in between.
            if (!owner.expired()) {
                action();
            }
        });
    if (!posted) {
        _logger->Error("An outside service's answer is dropped: there is no main-thread dispatcher");
    }
}

}  // namespace tessera
