/*
 * Declares the tracker that reports to a social SDK. TrackingService reaches it through the
 * ITracker overrides, which turn the event's arguments into named parameters. The private methods
 * form a short chain: LogImpression adds the theme to an advert show and passes it to Log, the one
 * place that logs an app event to the SDK.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ecs/Contexts.h"
#include "platform/sdk/SocialSdk.h"
#include "services/tracking/ITracker.h"

namespace tessera {

// Sends the events as app events of the social network's SDK.
class FacebookTracker final : public ITracker {
  public:
    // Stores references only, so the contexts and the SDK must live longer than the tracker.
    FacebookTracker(Contexts& contexts, sdk::SocialSdk& sdk);

    void TrackCompleteAllLevels(int level, bool reused) override;
    void TrackLevelComplete(int level, int shownLevel, bool reused) override;
    void TrackLevelRetry(int level) override;
    void TrackLevelSkip(int level) override;
    void TrackLevelFail(int level) override;
    void TrackInterstitials10() override;
    void TrackInterstitial25() override;
    void TrackInterstitials100() override;
    // The total is accepted to satisfy the interface but is not sent.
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
    // An impression of the advert, with the current theme.
    void LogImpression(sdk::Parameters advert, float value);
    // Both optional arguments default to nullopt, so an event can have parameters without a value.
    // Giving a value means giving the parameters too, since they come first.
    void Log(std::string_view name, std::optional<sdk::Parameters> parameters = std::nullopt,
             std::optional<float> valueToSum = std::nullopt);

    // Read when an advert is shown, so the theme is the one current at sending, not at
    // construction.
    Contexts& _contexts;
    sdk::SocialSdk& _sdk;
};

}  // namespace tessera
