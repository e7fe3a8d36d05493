/*
 * Fires every event in a table at a DebugTracker through the ITracker interface and compares what
 * it logs with fixed text. A MemoryAppender registered with the logging module catches the output.
 * For each row the loop empties the appender, runs the row's call and requires that exactly one
 * line is there, made of a common prefix and the row's text. The appender is taken out again at
 * the end, so this test leaves no listener behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "services/trackers/DebugTracker.h"

namespace tessera::testing {
namespace {

// Holds only the message part; the loop adds the level and logger name, so a change to that prefix
// touches one place.
struct Line {
    std::function<void(ITracker&)> event;
    std::string text;
};

TEST(DebugTrackerTest, WritesOneDebugLinePerEvent) {
    // Lives outside the table because the last lambda captures it by reference, so it has to stay
    // alive while the loop runs.
    XpromoEntry entry;
    entry.Name = "Stacker";
    // Texts are matched character for character, including the space before the colon in the
    // retry, skip and fail messages. Some arguments are deliberately absent: a click with trigger
    // "level_fail" is expected to log just its own name.
    const std::vector<Line> lines = {
        {[](ITracker& t) { t.TrackCompleteAllLevels(40, true); }, "TrackCompleteAllLevels: 40, True"},
        {[](ITracker& t) { t.TrackLevelComplete(3, 7, false); }, "TrackLevelComplete: 3, 7, False"},
        {[](ITracker& t) { t.TrackLevelRetry(2); }, "TrackLevelRetry : 2"},
        {[](ITracker& t) { t.TrackLevelSkip(4); }, "TrackLevelSkip : 4"},
        {[](ITracker& t) { t.TrackLevelFail(5); }, "TrackLevelFail : 5"},
        {[](ITracker& t) { t.TrackInterstitials10(); }, "TrackInterstitials10"},
        {[](ITracker& t) { t.TrackInterstitial25(); }, "TrackInterstitial25"},
        {[](ITracker& t) { t.TrackInterstitials100(); }, "TrackInterstitials100"},
        {[](ITracker& t) { t.TrackInterstitialShow("level_fail", 12); },
         "TrackInterstitialShow - trigger: level_fail - total: 12"},
        {[](ITracker& t) { t.TrackInterstitialClick("level_fail"); }, "TrackInterstitialClick"},
        {[](ITracker& t) { t.TrackInterstitialFail("level_fail", "-5"); }, "TrackInterstitialFail"},
        {[](ITracker& t) { t.TrackRewardedVideoShow("boost"); }, "TrackRewardedVideoShow - trigger: boost"},
        {[](ITracker& t) { t.TrackRewardedVideoComplete("boost"); }, "TrackRewardedVideoComplete"},
        {[](ITracker& t) { t.TrackRewardedVideoClick("boost"); }, "TrackRewardedVideoClick"},
        {[](ITracker& t) { t.TrackRewardedVideoFail("boost", "3"); }, "TrackRewardedVideoFail"},
        {[](ITracker& t) { t.TrackRate(); }, "TrackRate"},
        {[](ITracker& t) { t.TrackDeeplinkOpen("L7"); }, "TrackDeeplinkOpen - linkId: L7"},
        {[](ITracker& t) { t.TrackNotificationOpen("m1"); }, "TrackNotificationOpen - messageId: m1"},
        {[](ITracker& t) { t.TrackGdprOptOut(true, false); },
         "TrackGdprOptOut advertising True, analytics False"},
        {[](ITracker& t) { t.TrackSafeArea("notch"); }, "TrackSafeArea: notch"},
        {[](ITracker& t) { t.TrackSessionStart(); }, "TrackSessionStart"},
        {[](ITracker& t) { t.TrackSessionEnd(93); }, "TrackSessionEnd - duration: 93"},
        {[&entry](ITracker& t) { t.TrackXpromo(entry); }, "TrackXpromo Stacker"},
    };
    auto log = std::make_shared<logging::MemoryAppender>();
    logging::AddAppender(log);
    DebugTracker tracker;
    for (const Line& line : lines) {
        // Without this the lines of earlier rows would still be there, and the comparison with a
        // one-element vector would fail from the second row on.
        log->Clear();
        line.event(tracker);
        // For the retry row the whole expected line is "[DEBUG] tessera.DebugTracker:
        // TrackLevelRetry : 2".
        EXPECT_EQ(log->Lines(), std::vector<std::string>{"[DEBUG] tessera.DebugTracker: " + line.text});
    }
    // EXPECT_EQ does not leave the function, so a mismatch in the loop still reaches this removal.
    logging::RemoveAppender(log);
}

}  // namespace
}  // namespace tessera::testing
