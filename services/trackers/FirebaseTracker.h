/*
 * Declares the tracker that reports to an app-analytics SDK. TrackingService calls it through
 * ITracker, and the overrides either call the SDK directly or use the two private methods.
 * LogViewedAd builds on Log by calling it twice, so an advert show or click produces a pair of
 * events where other events produce one or none.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/sdk/AppAnalyticsSdk.h"
#include "services/tracking/ITracker.h"

namespace tessera {

// Sends the events through the app-analytics SDK suite.
class FirebaseTracker final : public ITracker {
  public:
    // Borrows both objects by reference; they must outlive the tracker.
    FirebaseTracker(Contexts& contexts, sdk::AppAnalyticsSdk& sdk);

    void TrackCompleteAllLevels(int level, bool reused) override;
    void TrackLevelComplete(int level, int shownLevel, bool reused) override;
    void TrackLevelRetry(int level) override;
    void TrackLevelSkip(int level) override;
    void TrackLevelFail(int level) override;
    void TrackInterstitials10() override;
    void TrackInterstitial25() override;
    void TrackInterstitials100() override;
    // The total is not sent; the trigger becomes the content parameter.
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
    // Has no effect in this tracker.
    void TrackSafeArea(const std::string& debugString) override;
    void TrackSessionStart() override;
    void TrackSessionEnd(int duration) override;
    void TrackXpromo(const XpromoEntry& entry) override;

  private:
    using Parameters = std::vector<sdk::AnalyticsParameter>;

    // The standard view-item event, then the named event, both with the parameters.
    void LogViewedAd(std::string_view name, const Parameters& parameters);
    // Sends one event. The list is only read, which lets LogViewedAd pass the same one twice.
    void Log(std::string_view name, const Parameters& parameters);

    // Used to look up the current theme each time an advert is shown.
    Contexts& _contexts;
    sdk::AppAnalyticsSdk& _sdk;
};

}  // namespace tessera
