/*
 * Writes a debug log line for every tracking call and sends nothing elsewhere. Each method formats
 * its own line through the shared logger and keeps nothing between calls. The lines differ in how
 * much they show: some carry all arguments, others only the method's name, so an argument absent
 * from the log does not mean that the caller left it out.
 */
#include "services/trackers/DebugTracker.h"

#include <string_view>

namespace tessera {
namespace {

// Spells flags as True and False in place of the formatter's own rendering of a bool.
std::string_view Text(bool value) { return value ? "True" : "False"; }

}  // namespace

DebugTracker::DebugTracker() : _logger(logging::GetLogger("tessera.DebugTracker")) {}

void DebugTracker::TrackCompleteAllLevels(int level, bool reused) {
    // The name is an argument here, so level 3 with reused set gives "TrackCompleteAllLevels: 3,
    // True".
    _logger.Debug("{}: {}, {}", "TrackCompleteAllLevels", level, Text(reused));
}

void DebugTracker::TrackLevelComplete(int level, int shownLevel, bool reused) {
    // The level comes before the shown level: 12, 5 and false give "TrackLevelComplete: 12, 5,
    // False".
    _logger.Debug("{}: {}, {}, {}", "TrackLevelComplete", level, shownLevel, Text(reused));
}

void DebugTracker::TrackLevelRetry(int level) { _logger.Debug("TrackLevelRetry : {}", level); }

void DebugTracker::TrackLevelSkip(int level) { _logger.Debug("TrackLevelSkip : {}", level); }

void DebugTracker::TrackLevelFail(int level) { _logger.Debug("TrackLevelFail : {}", level); }

void DebugTracker::TrackInterstitials10() { _logger.Debug("TrackInterstitials10"); }

void DebugTracker::TrackInterstitial25() { _logger.Debug("TrackInterstitial25"); }

void DebugTracker::TrackInterstitials100() { _logger.Debug("TrackInterstitials100"); }

void DebugTracker::TrackInterstitialShow(const std::string& trigger, int total) {
    _logger.Debug("TrackInterstitialShow - trigger: {} - total: {}", trigger, total);
}

// The trigger is left out of this line, unlike in TrackInterstitialShow.
void DebugTracker::TrackInterstitialClick(const std::string&) { _logger.Debug("TrackInterstitialClick"); }

// Neither the trigger nor the error code is logged, so the line shows only that a failure was
// reported.
void DebugTracker::TrackInterstitialFail(const std::string&, const std::string&) {
    _logger.Debug("TrackInterstitialFail");
}

void DebugTracker::TrackRewardedVideoShow(const std::string& trigger) {
    _logger.Debug("TrackRewardedVideoShow - trigger: {}", trigger);
}

void DebugTracker::TrackRewardedVideoComplete(const std::string&) {
    _logger.Debug("TrackRewardedVideoComplete");
}

void DebugTracker::TrackRewardedVideoClick(const std::string&) { _logger.Debug("TrackRewardedVideoClick"); }

void DebugTracker::TrackRewardedVideoFail(const std::string&, const std::string&) {
    _logger.Debug("TrackRewardedVideoFail");
}

void DebugTracker::TrackRate() { _logger.Debug("TrackRate"); }

void DebugTracker::TrackDeeplinkOpen(const std::string& linkId) {
    _logger.Debug("TrackDeeplinkOpen - linkId: {}", linkId);
}

void DebugTracker::TrackNotificationOpen(const std::string& messageId) {
    _logger.Debug("TrackNotificationOpen - messageId: {}", messageId);
}

void DebugTracker::TrackGdprOptOut(bool advertising, bool analytics) {
    _logger.Debug("TrackGdprOptOut advertising {}, analytics {}", Text(advertising), Text(analytics));
}

void DebugTracker::TrackSafeArea(const std::string& debugString) {
    _logger.Debug("TrackSafeArea: {}", debugString);
}

void DebugTracker::TrackSessionStart() { _logger.Debug("TrackSessionStart"); }

void DebugTracker::TrackSessionEnd(int duration) {
    _logger.Debug("TrackSessionEnd - duration: {}", duration);
}

// Of the entry, only the name is logged.
void DebugTracker::TrackXpromo(const XpromoEntry& entry) { _logger.Debug("TrackXpromo {}", entry.Name); }

}  // namespace tessera
