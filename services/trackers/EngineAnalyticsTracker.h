/*
 * Connects the tracking service to the engine's analytics service. The service calls the overrides
 * through ITracker, one per kind of event, and Custom takes a name plus typed parameters for
 * events that have no standard call. Its only members are two borrowed references, so it stores no
 * events itself.
 */
#pragma once

#include <string_view>

#include "ecs/Contexts.h"
#include "platform/sdk/EngineAnalytics.h"
#include "services/tracking/ITracker.h"

namespace tessera {

// Sends the events to the engine's analytics service: its standard level events where it has
// them, custom events with typed values otherwise.
class EngineAnalyticsTracker final : public ITracker {
  public:
    // Neither argument is owned: both are kept as references and must outlive the tracker.
    EngineAnalyticsTracker(Contexts& contexts, sdk::EngineAnalytics& analytics);

    void TrackCompleteAllLevels(int level, bool reused) override;
    void TrackLevelComplete(int level, int shownLevel, bool reused) override;
    void TrackLevelRetry(int level) override;
    void TrackLevelSkip(int level) override;
    void TrackLevelFail(int level) override;
    void TrackInterstitials10() override;
    void TrackInterstitial25() override;
    void TrackInterstitials100() override;
    void TrackInterstitialShow(const std::string& trigger, int total) override;
    void TrackInterstitialClick(const std::string& trigger) override;
    void TrackInterstitialFail(const std::string& trigger, const std::string& errorCode) override;
    void TrackRewardedVideoShow(const std::string& trigger) override;
    void TrackRewardedVideoComplete(const std::string& trigger) override;
    void TrackRewardedVideoClick(const std::string& trigger) override;
    void TrackRewardedVideoFail(const std::string& trigger, const std::string& errorCode) override;
    void TrackRate() override;
    void TrackDeeplinkOpen(const std::string& linkId) override;
    void TrackNotificationOpen(const std::string& messageId) override;
    void TrackGdprOptOut(bool advertising, bool analytics) override;
    void TrackSafeArea(const std::string& debugString) override;
    void TrackSessionStart() override;
    void TrackSessionEnd(int duration) override;
    void TrackXpromo(const XpromoEntry& entry) override;

  private:
    // An event without parameters can leave out data. The default is then a temporary that dies
    // when the call ends, and name is only a view, so whatever is needed after the call has to be
    // copied.
    void Custom(std::string_view name, const sdk::Parameters& data = {});

    Contexts& _contexts;
    sdk::EngineAnalytics& _analytics;
};

}  // namespace tessera
