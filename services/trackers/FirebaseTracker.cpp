/*
 * Translates tracking events into calls on the app-analytics SDK. Events with several parameters
 * go through Log as a list, while those with one or none call the SDK's shorter overloads
 * directly. Advert shows and clicks take a third path, LogViewedAd, which sends two events with
 * the same parameters. The helpers at the top build single parameters or the common list for a
 * viewed advert, and the contexts are needed only to add the theme to shows.
 */
#include "services/trackers/FirebaseTracker.h"

#include <cstdint>

#include "services/trackers/TrackedValues.h"
#include "services/tracking/TrackingEvents.h"

namespace tessera {
namespace {

namespace Events = TrackingEvents;
using sdk::AnalyticsParameter;
using sdk::AppAnalyticsSdk;

// The advert values are sent together with this currency, which gives the bare numbers their unit.
constexpr std::string_view Currency = "USD";

// Owned copies of the name and the value, so temporaries such as a theme id can be passed in.
AnalyticsParameter Text(std::string_view name, std::string_view value) {
    return {std::string(name), std::string(value)};
}

// Widens to 64 bits for the parameter list; the overload for a single parameter is given 32 bits
// instead.
AnalyticsParameter Number(std::string_view name, int value) {
    return {std::string(name), std::int64_t{value}};
}

AnalyticsParameter Content(const std::string& trigger) {
    return Text(AppAnalyticsSdk::kParameterContent, trigger);
}

AnalyticsParameter ContentType(std::string_view type) {
    return Text(AppAnalyticsSdk::kParameterContentType, type);
}

AnalyticsParameter Error(const std::string& errorCode) { return Text(Events::ParameterError, errorCode); }

// Content, content type, currency and value (widened to double) of a viewed advert.
std::vector<AnalyticsParameter> ViewedAd(const std::string& trigger, std::string_view contentType,
                                         float value) {
    // The value was rounded to float before it is widened, so 0.01f arrives as about 0.0099999998,
    // not exactly 0.01.
    return {Content(trigger),
            ContentType(contentType),
            Text(AppAnalyticsSdk::kParameterCurrency, Currency),
            {std::string(AppAnalyticsSdk::kParameterValue), static_cast<double>(value)}};
}

// Works on its own copy of the list and returns it, so it can wrap ViewedAd inside one expression.
// An empty theme id is still added as a parameter.
std::vector<AnalyticsParameter> WithTheme(std::vector<AnalyticsParameter> parameters, Contexts& contexts) {
    parameters.push_back(Text(Events::Theme, CurrentThemeId(contexts)));
    return parameters;
}

}  // namespace

FirebaseTracker::FirebaseTracker(Contexts& contexts, AppAnalyticsSdk& sdk) : _contexts(contexts), _sdk(sdk) {}

void FirebaseTracker::TrackCompleteAllLevels(int level, bool reused) {
    Log(Events::LevelAllComplete, {Number(ParameterLevel, level), Text(ParameterReused, BoolText(reused))});
}

// Both level numbers are sent as integers, but reused goes as the text "True" or "False".
void FirebaseTracker::TrackLevelComplete(int level, int shownLevel, bool reused) {
    Log(Events::LevelComplete, {Number(ParameterLevel, level), Number(ParameterShownLevel, shownLevel),
                                Text(ParameterReused, BoolText(reused))});
}

// With a single parameter no list is needed, so this and the skip and fail events use the overload
// that takes a name and a value.
void FirebaseTracker::TrackLevelRetry(int level) {
    _sdk.LogEvent(std::string(Events::LevelRetry), std::string(ParameterLevel), std::int32_t{level});
}

void FirebaseTracker::TrackLevelSkip(int level) {
    _sdk.LogEvent(std::string(Events::LevelSkip), std::string(ParameterLevel), std::int32_t{level});
}

void FirebaseTracker::TrackLevelFail(int level) {
    _sdk.LogEvent(std::string(Events::LevelFail), std::string(ParameterLevel), std::int32_t{level});
}

// The milestones are bare events: the count is part of the event name, and no parameter goes with
// it.
void FirebaseTracker::TrackInterstitials10() { _sdk.LogEvent("10_inters"); }

void FirebaseTracker::TrackInterstitial25() { _sdk.LogEvent("25_inters"); }

void FirebaseTracker::TrackInterstitials100() { _sdk.LogEvent("100_inters"); }

// One show results in two SDK events, the standard view and the named one, both with the theme.
// The running total is not used.
void FirebaseTracker::TrackInterstitialShow(const std::string& trigger, int) {
    LogViewedAd(Events::InterstitialShow,
                WithTheme(ViewedAd(trigger, "inters", InterstitialValue), _contexts));
}

// The content type "interclick" keeps a click apart from a show within the shared view event,
// where the event name alone cannot. Clicks carry no theme.
void FirebaseTracker::TrackInterstitialClick(const std::string& trigger) {
    LogViewedAd(Events::InterstitialClick, ViewedAd(trigger, "interclick", ClickValue));
}

// Nothing was viewed, so this goes to Log alone: no view event, currency or value is sent.
void FirebaseTracker::TrackInterstitialFail(const std::string& trigger, const std::string& errorCode) {
    Log(Events::InterstitialFail, {Content(trigger), Error(errorCode)});
}

void FirebaseTracker::TrackRewardedVideoShow(const std::string& trigger) {
    LogViewedAd(Events::RewardedVideoShow,
                WithTheme(ViewedAd(trigger, "rewarded_video", RewardedVideoValue), _contexts));
}

// Logged once and without a value, because the show has already reported the value of this advert
// kind.
void FirebaseTracker::TrackRewardedVideoComplete(const std::string& trigger) {
    Log(Events::RewardedVideoComplete, {Content(trigger), ContentType("rewarded_video")});
}

// As with interstitials, the click has its own content type so that it differs from the show in
// the view event.
void FirebaseTracker::TrackRewardedVideoClick(const std::string& trigger) {
    LogViewedAd(Events::RewardedVideoClick, ViewedAd(trigger, "rewarded_video_click", ClickValue));
}

void FirebaseTracker::TrackRewardedVideoFail(const std::string& trigger, const std::string& errorCode) {
    Log(Events::RewardedVideoFail, {Content(trigger), Error(errorCode)});
}

void FirebaseTracker::TrackRate() { _sdk.LogEvent(std::string(Events::Rate)); }

void FirebaseTracker::TrackDeeplinkOpen(const std::string& linkId) {
    _sdk.LogEvent(std::string(Events::DeeplinkOpen), std::string(Events::ParameterDeeplinkId), linkId);
}

void FirebaseTracker::TrackNotificationOpen(const std::string& messageId) {
    _sdk.LogEvent(std::string(Events::NotificationOpen), std::string(Events::ParameterMessageId), messageId);
}

void FirebaseTracker::TrackGdprOptOut(bool advertising, bool analytics) {
    Log(Events::GdprOptOut, {Text(Events::ParameterGdprAdvertising, BoolText(advertising)),
                             Text(Events::ParameterGdprAnalytics, BoolText(analytics))});
}

// Deliberately empty: the interface requires the method, and this service gets no safe-area event.
void FirebaseTracker::TrackSafeArea(const std::string&) {}

// A session start is reported as the SDK's standard login event, not under the shared session
// name.
void FirebaseTracker::TrackSessionStart() { _sdk.LogEvent(std::string(AppAnalyticsSdk::kEventLogin)); }

// The duration goes into the SDK's standard value parameter instead of the shared duration name.
void FirebaseTracker::TrackSessionEnd(int duration) {
    _sdk.LogEvent(std::string(Events::SessionEnd), std::string(AppAnalyticsSdk::kParameterValue),
                  std::int32_t{duration});
}

// Only the entry's name is sent, as the content type of the standard wishlist event.
void FirebaseTracker::TrackXpromo(const XpromoEntry& entry) {
    _sdk.LogEvent(std::string(AppAnalyticsSdk::kEventAddToWishlist),
                  std::string(AppAnalyticsSdk::kParameterContentType), entry.Name);
}

// The view event goes first. Both calls read the same list, so a parameter added by a caller
// appears in both events.
void FirebaseTracker::LogViewedAd(std::string_view name, const Parameters& parameters) {
    Log(AppAnalyticsSdk::kEventViewItem, parameters);
    Log(name, parameters);
}

void FirebaseTracker::Log(std::string_view name, const Parameters& parameters) {
    _sdk.LogEvent(std::string(name), parameters);
}

}  // namespace tessera
