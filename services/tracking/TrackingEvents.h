/*
 * Holds the shared texts that the trackers send as event names, parameter names and, in one case,
 * a parameter value. The back ends receive these texts as they stand, so editing one changes what
 * is reported and not just an identifier. The views refer to string literals, which live as long
 * as the program, so they can be kept without copying.
 */
#pragma once

#include <string_view>

// The event and parameter names that the trackers share.
namespace tessera::TrackingEvents {

inline constexpr std::string_view LevelAllComplete = "level_all_complete";
inline constexpr std::string_view LevelComplete = "level_complete";
inline constexpr std::string_view LevelFail = "level_fail";
inline constexpr std::string_view LevelRetry = "level_retry";
inline constexpr std::string_view LevelSkip = "level_skip";
// A parameter name, not an event: it goes with advert shows.
inline constexpr std::string_view Theme = "theme";
inline constexpr std::string_view InterstitialShow = "interstitial_show";
inline constexpr std::string_view InterstitialClick = "interstitial_click";
inline constexpr std::string_view InterstitialFail = "interstitial_fail";
inline constexpr std::string_view RewardedVideoShow = "rewarded_video_show";
inline constexpr std::string_view RewardedVideoComplete = "rewarded_video_complete";
inline constexpr std::string_view RewardedVideoClick = "rewarded_video_click";
inline constexpr std::string_view RewardedVideoFail = "rewarded_video_fail";
inline constexpr std::string_view ParameterError = "error";
inline constexpr std::string_view Rate = "rate";
inline constexpr std::string_view DeeplinkOpen = "deeplink_open";
// Has the same text as the message id below; the event name tells the two apart.
inline constexpr std::string_view ParameterDeeplinkId = "id";
inline constexpr std::string_view NotificationOpen = "notification_open";
inline constexpr std::string_view ParameterMessageId = "id";
inline constexpr std::string_view GdprOptOut = "gdpr_optout";
inline constexpr std::string_view ParameterGdprAdvertising = "advertising";
inline constexpr std::string_view ParameterGdprAnalytics = "analytics";
// The event and its only parameter share one text, but are separate constants because they play
// different roles.
inline constexpr std::string_view SafeArea = "safe_area";
inline constexpr std::string_view ParameterSafeArea = "safe_area";
inline constexpr std::string_view SessionStart = "session_start";
inline constexpr std::string_view SessionEnd = "session_end";
inline constexpr std::string_view Duration = "duration";
// Serves as a content id value inside a standard event, not as an event name.
inline constexpr std::string_view Xpromo = "xpromo";

}  // namespace tessera::TrackingEvents
