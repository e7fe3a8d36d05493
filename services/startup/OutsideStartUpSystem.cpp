/*
 * Frames a service's start-up between registering a pending initialization and removing it.
 * Initialize registers it under this system's address, the consent flag leads through Execute to
 * the derived StartUp, and FinishStartUp removes it. A start-up that waits for answers calls
 * AwaitAnswers, whose task watches IsPending each frame and finishes in its stead at the deadline.
 */
#include "services/startup/OutsideStartUpSystem.h"

#include "app/scenes/PendingInitializations.h"
#include "ecs/ContextsExtensions.h"

namespace tessera {

OutsideStartUpSystem::OutsideStartUpSystem(Contexts& contexts, engine::Host& host,
                                           std::string_view loggerName)
    : ReactiveSystem(
          contexts.app().CreateCollector(AppMatcher::ContinueWithGdprConsent(), ecs::GroupEvent::Added)),
      _logger(logging::GetLogger(loggerName)),
      _contexts(contexts),
      _host(host) {}

void OutsideStartUpSystem::Initialize() { PendingInitializations::Register(_contexts.app(), this); }

bool OutsideStartUpSystem::IsPending() const {
    return ContextsExtensions::GetEntityWithPendingInitialization(_contexts.app(), this) != nullptr;
}

bool OutsideStartUpSystem::Filter(AppEntity* entity) { return entity->isContinueWithGdprConsent(); }

void OutsideStartUpSystem::Execute(std::vector<AppEntity*>& /*entities*/) { StartUp(); }

MainThreadHandOff OutsideStartUpSystem::AwaitAnswers() {
    _host.tasks().Start(FinishWhenOverdue(), _lifetime);
    return HandOff();
}

MainThreadHandOff OutsideStartUpSystem::HandOff() const { return {_contexts.app(), _lifetime, _logger}; }

void OutsideStartUpSystem::FinishStartUp() { PendingInitializations::Finish(_contexts.app(), this); }

engine::Task OutsideStartUpSystem::FinishWhenOverdue() {
    const engine::Time& time = _host.time();
    // With a start at 3.0 s the deadline is 13.0 s, and the first frame at or past it gives up.
    const float deadline = time.unscaledTime() + StartUpTimeoutSeconds;
    while (IsPending()) {
        if (time.unscaledTime() >= deadline) {
            _logger.Warn("The start-up did not finish within {} s: the app goes on without waiting for it",
                         StartUpTimeoutSeconds);
            // Only the wait ends here: _lifetime still holds, so a late answer is still handled,
            // and its own FinishStartUp then finds nothing to destroy.
            FinishStartUp();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace tessera
