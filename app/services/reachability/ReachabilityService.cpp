/*
 * Runs a polling coroutine on the engine host and turns its results into the Reachability state, a
 * popup and a pause. Each poll ends in TestedOnline or TestedOffline, which act only when the
 * published state changes and return the delay before the next poll. The failure count, the popup
 * handle and the pause flag carry over between polls, so that coming online undoes just what going
 * offline did.
 */
#include "app/services/reachability/ReachabilityService.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "app/config/IAppConfig.h"
#include "app/views/ViewGameContextExtension.h"
#include "platform/engine/Host.h"

namespace tessera {

ReachabilityService::ReachabilityService(Contexts& contexts)
    : _logger(logging::GetLogger("tessera.ReachabilityService")), _contexts(contexts) {
    _contexts.app().ReplaceReachability(Reachability::None);
}

void ReachabilityService::StartCheckingReachability() {
    engine::Host* host = engine::Host::current();
    if (host == nullptr) {
        _logger.Error("No engine host runs: reachability is not checked");
        return;
    }
    _consecutiveOffline = 0;
    host->tasks().Start(PollReachability(), _lifetime);
}

engine::Task ReachabilityService::PollReachability() {
    while (true) {
        std::shared_ptr<http::Request> request = _client.get(AppConfig().ReachabilityHost());
        // Yields once per frame until the answer is in, so the main thread is not blocked.
        while (!request->isDone()) {
            co_await engine::NextFrame{};
        }
        const float wait = Failed(request->response()) ? TestedOffline() : TestedOnline();
        // Drops this reference before the wait, which would otherwise keep the finished request in
        // the coroutine frame for the whole interval.
        request.reset();
        co_await engine::WaitForSeconds{wait};
    }
}

// A status in _ignoreErrorCodes, such as 429, counts as online: the host did answer, even though
// the request did not succeed.
bool ReachabilityService::Failed(const http::Response& response) const {
    return !response.succeeded() && !_ignoreErrorCodes.contains(response.status);
}

float ReachabilityService::TestedOnline() {
    _consecutiveOffline = 0;
    AppContext& app = _contexts.app();
    // Also true for the first success after None, when there is no popup to close and no pause to
    // end.
    if (app.reachability().Value != Reachability::Online) {
        _logger.Info("Online");
        app.ReplaceReachability(Reachability::Online);
        // The cast relies on _popup holding nothing but the entity that OpenPopup stored.
        if (auto* popup = static_cast<GameEntity*>(_popup.get())) {
            popup->isDestroyed(true);
        }
        _popup = {};
        // Reads and clears the flag in one step, so a pause is lifted once at most.
        if (std::exchange(_pausedGame, false)) {
            _contexts.gameState().isPause(false);
        }
    }
    return AppConfig().ReachabilityOnlineInterval();
}

float ReachabilityService::TestedOffline() {
    ++_consecutiveOffline;
    AppContext& app = _contexts.app();
    // Failures one and two change nothing, the third switches to Offline, and later ones are held
    // back by the state check, so the popup is not opened again. Any success in between restarts
    // the count.
    if (_consecutiveOffline >= OfflineAfterFailures && app.reachability().Value != Reachability::Offline) {
        _logger.Info("Offline");
        app.ReplaceReachability(Reachability::Offline);
        // Only a round in play is paused: before the first round the main menu's play button would
        // take the pause for one of a round and end it without starting the round.
        GameStateContext& gameState = _contexts.gameState();
        // Must be read before the pause is set below, or this pause would look like one that was
        // already there.
        _pausedGame = gameState.isRoundStarted() && !gameState.isPause();
        if (_pausedGame) {
            gameState.isPause(true);
        }
        OpenPopup();
    }
    return AppConfig().ReachabilityOfflineInterval();
}

// A std::logic_error is caught here so that the polling loop goes on; the Offline state and the
// pause stay in force without a popup.
void ReachabilityService::OpenPopup() {
    try {
        _popup = ecs::EntityHandle(
            ViewGameContextExtension::CreateModalPopup(_contexts.game(), "ReachabilityPopup", false));
    } catch (const std::logic_error& error) {
        _logger.Error("The no-connection popup cannot open: {}", error.what());
    }
}

const IAppConfig& ReachabilityService::AppConfig() { return *_contexts.config().appConfig().value; }

}  // namespace tessera
