/*
 * Runs an action directly on the main thread and otherwise stores it under a lock until the main
 * thread calls RunQueue. Both paths end in Run, which turns exceptions into reports.
 */
#include "app/services/dispatch/MainThreadDispatcher.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace tessera {

MainThreadDispatcher::MainThreadDispatcher(std::thread::id mainThread, ErrorReporter reportError)
    : _mainThread(mainThread), _reportError(std::move(reportError)) {
    // Rejected early, because calling an empty reporter in Run's handlers would itself throw.
    if (!_reportError) {
        throw std::invalid_argument("MainThreadDispatcher needs an error reporter");
    }
}

void MainThreadDispatcher::Enqueue(Action action) {
    if (IsMainThread()) {
        // Runs ahead of actions from other threads that are still queued.
        Run(action);
        return;
    }
    const std::lock_guard guard(_lock);
    _queue.push_back(std::move(action));
}

bool MainThreadDispatcher::Enqueue(const std::weak_ptr<MainThreadDispatcher>& dispatcher, Action action) {
    // The shared pointer keeps the dispatcher alive until the call is done, even if the other
    // owners let go meanwhile.
    const std::shared_ptr<MainThreadDispatcher> alive = dispatcher.lock();
    if (!alive) {
        return false;
    }
    alive->Enqueue(std::move(action));
    return true;
}

void MainThreadDispatcher::RunQueue() {
    if (!IsMainThread()) {
        return;
    }
    std::vector<Action> batch;
    {
        const std::lock_guard guard(_lock);
        // Only the swap holds the lock; the actions run after its release, so other threads can
        // enqueue while they run.
        batch.swap(_queue);
    }
    for (const Action& action : batch) {
        Run(action);
    }
}

void MainThreadDispatcher::Run(const Action& action) const {
    // Caught per action, so one that throws does not keep the rest of the batch from running.
    try {
        action();
    } catch (const std::exception& error) {
        _reportError(std::string("Queued action failed: ") + error.what());
    } catch (...) {
        _reportError("Queued action failed with an unknown exception");
    }
}

}  // namespace tessera
