#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/XpromoEntry.h"
#include "ecs/Contexts.h"
#include "platform/engine/Task.h"
#include "platform/http/Client.h"
#include "platform/log/Logging.h"
#include "services/tracking/ITracker.h"

namespace tessera {

// The single entry for analytics: each operation is one event, forwarded to every tracker in
// order. Until the analytics consent is decided events are held (at most MaxHeldEvents); the
// decision sends or drops them. Once given, consent lasts until the player opts out of analytics,
// which stops tracking at once. A tracker that throws is logged and the next one still called.
// Main thread only.
class TrackingService {
  public:
    // Set at start-up.
    static inline std::unique_ptr<TrackingService> Instance;

    static constexpr std::string_view DefaultClickEndpoint = "https://app.adjust.com";
    static constexpr std::size_t MaxHeldEvents = 256;

    using AdvertisingIdSource = std::function<std::string()>;

    // `advertisingId` tells the device's advertising identifier (empty when unknown);
    // `clickEndpoint` is the scheme and host of the attribution service's click requests.
    TrackingService(Contexts& contexts, std::vector<std::unique_ptr<ITracker>> trackers,
                    AdvertisingIdSource advertisingId,
                    std::string clickEndpoint = std::string(DefaultClickEndpoint));
    TrackingService(const TrackingService&) = delete;
    TrackingService& operator=(const TrackingService&) = delete;

    // The analytics decision: held events are sent (true) or dropped (false).
    void SetGdprConsent(bool consent);

    // Levels arrive zero-based and reach the trackers one-based; the all-levels level unchanged.
    void TrackAllLevelsCompleted(int level, bool reused);
    void TrackLevelComplete(int level, int shownLevel, bool reused);
    void TrackLevelFail(int level);
    void TrackLevelRetry(int level);
    void TrackLevelSkip(int level);
    // Counts the interstitial in InterstitialsSeen, with or without consent; the 10th, 25th and
    // 100th also send their milestone before the show.
    void TrackInterstitialShow(const std::string& trigger);
    void TrackInterstitialClick(const std::string& trigger);
    void TrackInterstitialFail(const std::string& trigger, const std::string& errorCode);
    void TrackRewardedVideoShow(const std::string& trigger);
    void TrackRewardedVideoComplete(const std::string& trigger);
    void TrackRewardedVideoClick(const std::string& trigger);
    void TrackRewardedVideoFail(const std::string& trigger, const std::string& errorCode);
    void TrackRate();
    void TrackDeeplinkOpen(const std::string& linkId);
    void TrackNotificationOpen(const std::string& messageId);
    void TrackGdprOptOut(bool advertising, bool analytics);
    void TrackSafeArea(const std::string& debugString);
    void TrackSessionStart();
    // Duration in whole seconds.
    void TrackSessionEnd(int duration);
    // The event, then the attributed click request of the entry's tracker; onComplete follows it.
    void TrackXpromo(const XpromoEntry& entry, std::function<void()> onComplete);

    // With consent, a GET to `url` (https, or http to this device) as a task of the engine host;
    // a failure is logged to the engine console. onComplete (may be empty) is called in every
    // case: at once without consent or request, else when the request has ended.
    void TrackAndRun(const std::string& url, std::function<void()> onComplete);

    // The one tracker of type T; throws std::logic_error when there is none or more than one.
    template <class T>
    T& GetTracker() {
        T* found = nullptr;
        for (const auto& tracker : _tracker) {
            if (auto* match = dynamic_cast<T*>(tracker.get())) {
                if (found != nullptr) {
                    throw std::logic_error("More than one tracker of the asked type");
                }
                found = match;
            }
        }
        if (found == nullptr) {
            throw std::logic_error("No tracker of the asked type");
        }
        return *found;
    }

  private:
    using Event = std::function<void(ITracker&)>;
    enum class Consent { Undecided, Given, Refused };

    void Track(Event event);
    void Send(const Event& event);
    bool MayTrack();
    std::string BuildAttributedXpromoUrl(const std::string& trackerToken);
    engine::Task SilentTrackAndRun(std::shared_ptr<http::Request> request, std::string url,
                                   std::function<void()> onComplete);

    const logging::Logger& _logger;
    Contexts& _contexts;
    std::vector<std::unique_ptr<ITracker>> _tracker;
    AdvertisingIdSource _advertisingId;
    std::string _clickEndpoint;
    Consent _consent = Consent::Undecided;
    std::vector<Event> _held;
    bool _heldOverflowLogged = false;
    http::Client _client;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // the click tasks end with it
};

}  // namespace tessera
