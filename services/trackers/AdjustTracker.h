/*
 * Declares a tracker that forwards a chosen few of the game's events to the attribution SDK. The
 * overrides that send differ only in the token and parameters they pass to the private Track,
 * which does the sending. Configuration and SDK are held by reference, so both must outlive the
 * tracker.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/config/IServiceConfig.h"
#include "platform/sdk/AttributionSdk.h"
#include "services/tracking/ITracker.h"

namespace tessera {

// Sends the events that matter for attribution through the attribution SDK; the event tokens are
// read from the service configuration at every event.
class AdjustTracker final : public ITracker {
  public:
    AdjustTracker(const IServiceConfig& config, sdk::AttributionSdk& sdk);

    // Sends nothing; of the level events, only TrackLevelComplete reaches the SDK.
    void TrackCompleteAllLevels(int level, bool reused) override;
    void TrackLevelComplete(int level, int shownLevel, bool reused) override;
    void TrackLevelRetry(int level) override;
    void TrackLevelSkip(int level) override;
    void TrackLevelFail(int level) override;
    void TrackInterstitials10() override;
    void TrackInterstitial25() override;
    void TrackInterstitials100() override;
    void TrackInterstitialShow(const std::string& trigger, int total) override;
    // Clicks are the only interstitial events sent; shows, failures and the count milestones are
    // ignored.
    void TrackInterstitialClick(const std::string& trigger) override;
    void TrackInterstitialFail(const std::string& trigger, const std::string& errorCode) override;
    void TrackRewardedVideoShow(const std::string& trigger) override;
    void TrackRewardedVideoComplete(const std::string& trigger) override;
    void TrackRewardedVideoClick(const std::string& trigger) override;
    void TrackRewardedVideoFail(const std::string& trigger, const std::string& errorCode) override;
    void TrackRate() override;
    void TrackDeeplinkOpen(const std::string& linkId) override;
    void TrackNotificationOpen(const std::string& messageId) override;
    // Sends nothing, so an opt-out is not reported through this tracker.
    void TrackGdprOptOut(bool advertising, bool analytics) override;
    void TrackSafeArea(const std::string& debugString) override;
    void TrackSessionStart() override;
    void TrackSessionEnd(int duration) override;
    void TrackXpromo(const XpromoEntry& entry) override;

  private:
    using CallbackParameters = std::vector<std::pair<std::string, std::string>>;

    // With an empty parameter list the event goes out with its token alone.
    void Track(const std::string& token, const CallbackParameters& parameters);

    const IServiceConfig& _config;
    sdk::AttributionSdk& _sdk;
};

}  // namespace tessera
