/*
 * Translates tracking calls into events of the engine's analytics service. Completing, retrying,
 * skipping and failing a level use the service's own level calls; the other events sent go through
 * Custom under a name from TrackingEvents, with their data built by Text, Number and Flag. Theme
 * ids are looked up through the contexts at the moment of the event. Methods with an empty body
 * send nothing.
 */
#include "services/trackers/EngineAnalyticsTracker.h"

#include <cstdint>
#include <string>

#include "services/trackers/TrackedValues.h"
#include "services/tracking/TrackingEvents.h"

namespace tessera {
namespace {

namespace Events = TrackingEvents;
using sdk::Parameter;
using sdk::Parameters;

// Copies both views into strings, so the parameter does not depend on the caller's text staying
// alive.
Parameter Text(std::string_view name, std::string_view value) {
    return {std::string(name), std::string(value)};
}

Parameter Number(std::string_view name, int value) { return {std::string(name), std::int32_t{value}}; }

Parameter Flag(std::string_view name, bool value) { return {std::string(name), value}; }

}  // namespace

EngineAnalyticsTracker::EngineAnalyticsTracker(Contexts& contexts, sdk::EngineAnalytics& analytics)
    : _contexts(contexts), _analytics(analytics) {}

// Goes out as a custom event, whereas a single completed level uses LevelComplete.
void EngineAnalyticsTracker::TrackCompleteAllLevels(int level, bool reused) {
    Custom(Events::LevelAllComplete, {Number(ParameterLevel, level), Flag(ParameterReused, reused)});
}

void EngineAnalyticsTracker::TrackLevelComplete(int level, int shownLevel, bool reused) {
    // The level is the call's own argument, so only the shown level and the reused flag travel as
    // parameters.
    _analytics.LevelComplete(level, {Number(ParameterShownLevel, shownLevel), Flag(ParameterReused, reused)});
}

// A retry is reported as quitting the level, which keeps it apart from a failure.
void EngineAnalyticsTracker::TrackLevelRetry(int level) { _analytics.LevelQuit(level); }

void EngineAnalyticsTracker::TrackLevelSkip(int level) { _analytics.LevelSkip(level); }

void EngineAnalyticsTracker::TrackLevelFail(int level) { _analytics.LevelFail(level); }

void EngineAnalyticsTracker::TrackInterstitials10() {}

void EngineAnalyticsTracker::TrackInterstitial25() {}

void EngineAnalyticsTracker::TrackInterstitials100() {}

// Trigger and total are dropped; the event's only parameter is the current theme.
void EngineAnalyticsTracker::TrackInterstitialShow(const std::string&, int) {
    Custom(Events::InterstitialShow, {Text(Events::Theme, CurrentThemeId(_contexts))});
}

void EngineAnalyticsTracker::TrackInterstitialClick(const std::string&) {}

// Keeps the error code but drops the trigger, so the event does not tell which trigger the failure
// belongs to.
void EngineAnalyticsTracker::TrackInterstitialFail(const std::string&, const std::string& errorCode) {
    Custom(Events::InterstitialFail, {Text(Events::ParameterError, errorCode)});
}

void EngineAnalyticsTracker::TrackRewardedVideoShow(const std::string&) {
    Custom(Events::RewardedVideoShow, {Text(Events::Theme, CurrentThemeId(_contexts))});
}

void EngineAnalyticsTracker::TrackRewardedVideoComplete(const std::string&) {}

void EngineAnalyticsTracker::TrackRewardedVideoClick(const std::string&) {}

void EngineAnalyticsTracker::TrackRewardedVideoFail(const std::string&, const std::string& errorCode) {
    Custom(Events::RewardedVideoFail, {Text(Events::ParameterError, errorCode)});
}

void EngineAnalyticsTracker::TrackRate() { Custom(Events::Rate); }

void EngineAnalyticsTracker::TrackDeeplinkOpen(const std::string& linkId) {
    Custom(Events::DeeplinkOpen, {Text(Events::ParameterDeeplinkId, linkId)});
}

void EngineAnalyticsTracker::TrackNotificationOpen(const std::string& messageId) {
    Custom(Events::NotificationOpen, {Text(Events::ParameterMessageId, messageId)});
}

void EngineAnalyticsTracker::TrackGdprOptOut(bool, bool) {}

void EngineAnalyticsTracker::TrackSafeArea(const std::string&) {}

void EngineAnalyticsTracker::TrackSessionStart() { Custom(Events::SessionStart); }

void EngineAnalyticsTracker::TrackSessionEnd(int duration) {
    Custom(Events::SessionEnd, {Number(Events::Duration, duration)});
}

// The same constant serves as event name and as parameter key.
void EngineAnalyticsTracker::TrackXpromo(const XpromoEntry& entry) {
    Custom(Events::Xpromo, {Text(Events::Xpromo, entry.Name)});
}

void EngineAnalyticsTracker::Custom(std::string_view name, const Parameters& data) {
    _analytics.CustomEvent(std::string(name), data);
}

}  // namespace tessera
