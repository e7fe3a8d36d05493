#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "ecs/Contexts.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Task.h"
#include "platform/http/Client.h"
#include "platform/log/Logging.h"

namespace tessera {

// Polls the app configuration's ReachabilityHost and publishes the result as the App unique
// Reachability. Three failed polls in a row make the device Offline: the round in play is paused
// and the modal popup "ReachabilityPopup" opens; the next successful poll makes it Online, closes
// that popup and ends that pause. A pause of the player's own, or the main menu before the first
// round, is left as it was. Main thread only.
class ReachabilityService {
  public:
    // Set at start-up.
    static inline std::unique_ptr<ReachabilityService> Instance;

    // Sets Reachability to None.
    explicit ReachabilityService(Contexts& contexts);
    ReachabilityService(const ReachabilityService&) = delete;
    ReachabilityService& operator=(const ReachabilityService&) = delete;

    // Resets the failure count and starts one more polling loop on the current engine host; each
    // loop runs as long as the service lives. Without a host nothing starts (logged).
    void StartCheckingReachability();

    // The outcomes of a poll; each returns the seconds to wait before the next one.
    float TestedOnline();
    float TestedOffline();

  private:
    static constexpr int OfflineAfterFailures = 3;

    engine::Task PollReachability();
    bool Failed(const http::Response& response) const;
    void OpenPopup();
    const IAppConfig& AppConfig();

    const logging::Logger& _logger;
    Contexts& _contexts;
    const std::unordered_set<std::int64_t> _ignoreErrorCodes{429};
    int _consecutiveOffline = 0;
    ecs::EntityHandle _popup;  // the open popup; empty once someone else destroyed it
    bool _pausedGame = false;  // going offline paused the round
    http::Client _client;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // the polling loops end with it
};

}  // namespace tessera
