/*
 * Turns five of the tracker's notifications into attribution events: completed levels, clicks on
 * interstitials and on rewarded videos, opened deep links and opened notifications. Each picks its
 * token from the configuration and lists its key-value pairs, and Track builds and sends the
 * event. The other methods are empty: the interface asks for them, but attribution gets no event.
 */
#include "services/trackers/AdjustTracker.h"

#include "services/trackers/TrackedValues.h"
#include "services/tracking/TrackingEvents.h"

namespace tessera {

AdjustTracker::AdjustTracker(const IServiceConfig& config, sdk::AttributionSdk& sdk)
    : _config(config), _sdk(sdk) {}

void AdjustTracker::TrackCompleteAllLevels(int, bool) {}

// Callback parameters are text, so the numbers are converted: level 12 shown as 5 goes out as "12"
// and "5".
void AdjustTracker::TrackLevelComplete(int level, int shownLevel, bool reused) {
    Track(_config.AdjustLevelComplete(), {{std::string(ParameterLevel), std::to_string(level)},
                                          {std::string(ParameterShownLevel), std::to_string(shownLevel)},
                                          {std::string(ParameterReused), std::string(BoolText(reused))}});
}

void AdjustTracker::TrackLevelRetry(int) {}

void AdjustTracker::TrackLevelSkip(int) {}

void AdjustTracker::TrackLevelFail(int) {}

void AdjustTracker::TrackInterstitials10() {}

void AdjustTracker::TrackInterstitial25() {}

void AdjustTracker::TrackInterstitials100() {}

void AdjustTracker::TrackInterstitialShow(const std::string&, int) {}

// Shares its token with TrackRewardedVideoClick; ad_type tells the two kinds of click apart, and
// ad_location holds the trigger.
void AdjustTracker::TrackInterstitialClick(const std::string& trigger) {
    Track(_config.AdjustAdClicked(), {{"ad_type", "interstitial"}, {"ad_location", trigger}});
}

void AdjustTracker::TrackInterstitialFail(const std::string&, const std::string&) {}

void AdjustTracker::TrackRewardedVideoShow(const std::string&) {}

void AdjustTracker::TrackRewardedVideoComplete(const std::string&) {}

void AdjustTracker::TrackRewardedVideoClick(const std::string& trigger) {
    Track(_config.AdjustAdClicked(), {{"ad_type", "rewarded"}, {"ad_location", trigger}});
}

void AdjustTracker::TrackRewardedVideoFail(const std::string&, const std::string&) {}

void AdjustTracker::TrackRate() {}

void AdjustTracker::TrackDeeplinkOpen(const std::string& linkId) {
    Track(_config.AdjustDeeplinkOpen(), {{std::string(TrackingEvents::ParameterDeeplinkId), linkId}});
}

void AdjustTracker::TrackNotificationOpen(const std::string& messageId) {
    Track(_config.AdjustNotificationOpen(), {{std::string(TrackingEvents::ParameterMessageId), messageId}});
}

void AdjustTracker::TrackGdprOptOut(bool, bool) {}

void AdjustTracker::TrackSafeArea(const std::string&) {}

void AdjustTracker::TrackSessionStart() {}

void AdjustTracker::TrackSessionEnd(int) {}

void AdjustTracker::TrackXpromo(const XpromoEntry&) {}

// Each call builds a new event, so parameters do not carry over to the next one. Pairs are added
// in the order given.
void AdjustTracker::Track(const std::string& token, const CallbackParameters& parameters) {
    sdk::AttributionEvent event(token);
    for (const auto& [key, value] : parameters) {
        event.AddCallbackParameter(key, value);
    }
    _sdk.TrackEvent(event);
}

}  // namespace tessera
