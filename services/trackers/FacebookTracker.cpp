/*
 * Translates tracking events into app events with a name, an optional parameter list and an
 * optional value to sum. The small helpers build the parameters, the overrides choose the event
 * name, and everything leaves through Log, with advert shows passing LogImpression first to pick
 * up the current theme. Some events use the SDK's own standard names, others the names shared in
 * TrackingEvents. Nothing is kept between calls; the contexts are read only for the theme.
 */
#include "services/trackers/FacebookTracker.h"

#include <utility>

#include "services/trackers/TrackedValues.h"
#include "services/tracking/TrackingEvents.h"

namespace tessera {
namespace {

namespace Events = TrackingEvents;
using sdk::Parameter;
using sdk::Parameters;
using sdk::SocialSdk;

constexpr std::string_view AdImpression = "AdImpression";
constexpr std::string_view AdClick = "AdClick";
constexpr std::string_view AdType = "ad_type";
constexpr std::string_view AdTypeInterstitial = "inters";
constexpr std::string_view AdTypeRewardedVideo = "rewarded_video";
// Copies both views into owned strings, so the parameter stays valid after the caller's text is
// gone.
Parameter Text(std::string_view name, std::string_view value) {
    return {std::string(name), std::string(value)};
}

// The advert's type and placement.
Parameters Advert(std::string_view adType, const std::string& trigger) {
    return {Text(AdType, adType), Text(SocialSdk::kParameterContentType, trigger)};
}

// The level travels as text, not as a number: level 7 becomes the pair "level" and "7".
Parameter Level(int level) { return Text(ParameterLevel, std::to_string(level)); }

}  // namespace

FacebookTracker::FacebookTracker(Contexts& contexts, SocialSdk& sdk) : _contexts(contexts), _sdk(sdk) {}

void FacebookTracker::TrackCompleteAllLevels(int level, bool reused) {
    Log(Events::LevelAllComplete, Parameters{Level(level), Text(ParameterReused, BoolText(reused))});
}

void FacebookTracker::TrackLevelComplete(int level, int shownLevel, bool reused) {
    Log(Events::LevelComplete, Parameters{Level(level), Text(ParameterShownLevel, std::to_string(shownLevel)),
                                          Text(ParameterReused, BoolText(reused))});
}

void FacebookTracker::TrackLevelRetry(int level) { Log(Events::LevelRetry, Parameters{Level(level)}); }

void FacebookTracker::TrackLevelSkip(int level) { Log(Events::LevelSkip, Parameters{Level(level)}); }

void FacebookTracker::TrackLevelFail(int level) { Log(Events::LevelFail, Parameters{Level(level)}); }

// The milestone is carried by a standard event, so the text "10_inters" in the level parameter is
// what tells it apart from a real level.
void FacebookTracker::TrackInterstitials10() {
    Log(SocialSdk::kEventLevelAchieved, Parameters{Text(SocialSdk::kParameterLevel, "10_inters")});
}

// This milestone and the one for 100 each use a different standard event and name the count in the
// description parameter.
void FacebookTracker::TrackInterstitial25() {
    Log(SocialSdk::kEventAchievementUnlocked,
        Parameters{Text(SocialSdk::kParameterDescription, "25_inters")});
}

void FacebookTracker::TrackInterstitials100() {
    Log(SocialSdk::kEventCompleteRegistration,
        Parameters{Text(SocialSdk::kParameterDescription, "100_inters")});
}

// The running total is left unnamed because this service does not receive it; the show counts with
// InterstitialValue, 0.01.
void FacebookTracker::TrackInterstitialShow(const std::string& trigger, int) {
    LogImpression(Advert(AdTypeInterstitial, trigger), InterstitialValue);
}

// Clicks of both advert kinds share one event name and one value, so only the ad type parameter
// separates them. They carry no theme, unlike shows.
void FacebookTracker::TrackInterstitialClick(const std::string& trigger) {
    Log(AdClick, Advert(AdTypeInterstitial, trigger), ClickValue);
}

// A failure carries the error and the placement but no ad type, since the event name already says
// which kind of advert failed.
void FacebookTracker::TrackInterstitialFail(const std::string& trigger, const std::string& errorCode) {
    Log(Events::InterstitialFail,
        Parameters{Text(Events::ParameterError, errorCode), Text(SocialSdk::kParameterContentType, trigger)});
}

void FacebookTracker::TrackRewardedVideoShow(const std::string& trigger) {
    LogImpression(Advert(AdTypeRewardedVideo, trigger), RewardedVideoValue);
}

void FacebookTracker::TrackRewardedVideoComplete(const std::string& trigger) {
    Log(Events::RewardedVideoComplete, Advert(AdTypeRewardedVideo, trigger));
}

void FacebookTracker::TrackRewardedVideoClick(const std::string& trigger) {
    Log(AdClick, Advert(AdTypeRewardedVideo, trigger), ClickValue);
}

void FacebookTracker::TrackRewardedVideoFail(const std::string& trigger, const std::string& errorCode) {
    Log(Events::RewardedVideoFail,
        Parameters{Text(Events::ParameterError, errorCode), Text(SocialSdk::kParameterContentType, trigger)});
}

// Without a second argument the parameters stay nullopt, which reaches the SDK as no list at all
// instead of an empty one.
void FacebookTracker::TrackRate() { Log(Events::Rate); }

void FacebookTracker::TrackDeeplinkOpen(const std::string& linkId) {
    Log(Events::DeeplinkOpen, Parameters{Text(Events::ParameterDeeplinkId, linkId)});
}

void FacebookTracker::TrackNotificationOpen(const std::string& messageId) {
    Log(Events::NotificationOpen, Parameters{Text(Events::ParameterMessageId, messageId)});
}

void FacebookTracker::TrackGdprOptOut(bool advertising, bool analytics) {
    Log(Events::GdprOptOut, Parameters{Text(Events::ParameterGdprAdvertising, BoolText(advertising)),
                                       Text(Events::ParameterGdprAnalytics, BoolText(analytics))});
}

void FacebookTracker::TrackSafeArea(const std::string& debugString) {
    Log(Events::SafeArea, Parameters{Text(Events::ParameterSafeArea, debugString)});
}

// Reports the activation to the SDK first, then logs the shared session event; both happen on each
// session start.
void FacebookTracker::TrackSessionStart() {
    _sdk.ActivateApp();
    Log(Events::SessionStart);
}

// Sent as a 32-bit integer, whereas the level numbers above go out as text.
void FacebookTracker::TrackSessionEnd(int duration) {
    Log(Events::SessionEnd, Parameters{{std::string(Events::Duration), std::int32_t{duration}}});
}

// The content id is the fixed text "xpromo" and the content type is the entry's name, so the name
// is what distinguishes one promotion from another.
void FacebookTracker::TrackXpromo(const XpromoEntry& entry) {
    Log(SocialSdk::kEventAddToWishlist, Parameters{Text(SocialSdk::kParameterContentId, Events::Xpromo),
                                                   Text(SocialSdk::kParameterContentType, entry.Name)});
}

// Takes the list by value so that the theme can be appended without touching the caller's copy,
// then moves it on. The theme parameter is sent even when no theme is selected, with an empty
// text.
void FacebookTracker::LogImpression(Parameters advert, float value) {
    advert.push_back(Text(Events::Theme, CurrentThemeId(_contexts)));
    Log(AdImpression, std::move(advert), value);
}

// The SDK call expects the value before the parameters, the reverse of this signature, so keep the
// order in mind when changing either.
void FacebookTracker::Log(std::string_view name, std::optional<Parameters> parameters,
                          std::optional<float> valueToSum) {
    _sdk.LogAppEvent(std::string(name), valueToSum, std::move(parameters));
}

}  // namespace tessera
