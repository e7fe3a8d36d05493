/*
 * Checks which engine analytics calls each tracker operation turns into, using a table of rows and
 * an SDK object that records its calls. ExpectRows clears the record before every row, so rows do
 * not depend on each other and an empty call list asserts silence. Finishing, retrying, skipping
 * and failing a level are expected as dedicated level calls, while the other reported operations
 * go through CustomEvent with named data.
 */
#include "services/trackers/EngineAnalyticsTracker.h"

#include "platform/sdk/EngineAnalytics.h"
#include "tests/services/trackers/TrackerTable.h"

namespace tessera::testing {
namespace {

using sdk::Call;
using sdk::Parameters;

// Builds the expected CustomEvent call. The data list is passed even when it is empty, so
// Custom("rate") stands for two arguments, the name and an empty list, and not for the name alone.
Call Custom(std::string_view name, Parameters data = {}) {
    return {"CustomEvent", {Text(name), std::move(data)}};
}

TEST(EngineAnalyticsTrackerTest, SendsStandardLevelEventsAndTypedCustomEvents) {
    // Supplies the theme "Default" that both show events must carry. It is declared before the
    // tracker built from it, so it is destroyed after it.
    ThemedModel model;
    sdk::EngineAnalytics analytics;
    EngineAnalyticsTracker tracker(model.contexts, analytics);
    // Numbers and flags keep their types here: TrackLevelComplete(3, 7, false) is expected with
    // two std::int32_t values and a bool, not with text. A retry is expected as LevelQuit. The
    // show rows carry the theme only, so neither the trigger "level_complete" nor the total 12 may
    // appear. Interstitial milestones, clicks, a finished rewarded video, the consent opt-out and
    // the safe area must cause no call.
    const std::vector<Row> rows = {
        {"TrackCompleteAllLevels",
         [](ITracker& t) { t.TrackCompleteAllLevels(40, true); },
         {Custom("level_all_complete", {{"level", std::int32_t{40}}, {"reused", true}})}},
        {"TrackLevelComplete",
         [](ITracker& t) { t.TrackLevelComplete(3, 7, false); },
         {Call{"LevelComplete",
               {std::int32_t{3}, Parameters{{"shown_level", std::int32_t{7}}, {"reused", false}}}}}},
        {"TrackLevelRetry",
         [](ITracker& t) { t.TrackLevelRetry(2); },
         {Call{"LevelQuit", {std::int32_t{2}}}}},
        {"TrackLevelSkip", [](ITracker& t) { t.TrackLevelSkip(4); }, {Call{"LevelSkip", {std::int32_t{4}}}}},
        {"TrackLevelFail", [](ITracker& t) { t.TrackLevelFail(5); }, {Call{"LevelFail", {std::int32_t{5}}}}},
        {"TrackInterstitials10", [](ITracker& t) { t.TrackInterstitials10(); }, {}},
        {"TrackInterstitial25", [](ITracker& t) { t.TrackInterstitial25(); }, {}},
        {"TrackInterstitials100", [](ITracker& t) { t.TrackInterstitials100(); }, {}},
        {"TrackInterstitialShow",
         [](ITracker& t) { t.TrackInterstitialShow("level_complete", 12); },
         {Custom("interstitial_show", {Text("theme", "Default")})}},
        {"TrackInterstitialClick", [](ITracker& t) { t.TrackInterstitialClick("level_fail"); }, {}},
        {"TrackInterstitialFail",
         [](ITracker& t) { t.TrackInterstitialFail("level_retry", "204"); },
         {Custom("interstitial_fail", {Text("error", "204")})}},
        {"TrackRewardedVideoShow",
         [](ITracker& t) { t.TrackRewardedVideoShow("boost"); },
         {Custom("rewarded_video_show", {Text("theme", "Default")})}},
        {"TrackRewardedVideoComplete", [](ITracker& t) { t.TrackRewardedVideoComplete("boost"); }, {}},
        {"TrackRewardedVideoClick", [](ITracker& t) { t.TrackRewardedVideoClick("boost"); }, {}},
        {"TrackRewardedVideoFail",
         [](ITracker& t) { t.TrackRewardedVideoFail("boost", "-1"); },
         {Custom("rewarded_video_fail", {Text("error", "-1")})}},
        {"TrackRate", [](ITracker& t) { t.TrackRate(); }, {Custom("rate")}},
        {"TrackDeeplinkOpen",
         [](ITracker& t) { t.TrackDeeplinkOpen("abc"); },
         {Custom("deeplink_open", {Text("id", "abc")})}},
        {"TrackNotificationOpen",
         [](ITracker& t) { t.TrackNotificationOpen("m1"); },
         {Custom("notification_open", {Text("id", "m1")})}},
        {"TrackGdprOptOut", [](ITracker& t) { t.TrackGdprOptOut(true, true); }, {}},
        {"TrackSafeArea", [](ITracker& t) { t.TrackSafeArea("0,0,1080,1920"); }, {}},
        {"TrackSessionStart", [](ITracker& t) { t.TrackSessionStart(); }, {Custom("session_start")}},
        {"TrackSessionEnd",
         [](ITracker& t) { t.TrackSessionEnd(95); },
         {Custom("session_end", {{"duration", std::int32_t{95}}})}},
        {"TrackXpromo",
         [](ITracker& t) { t.TrackXpromo(Entry("Tessera Blocks")); },
         {Custom("xpromo", {Text("xpromo", "Tessera Blocks")})}},
    };

    // One tracker and one log serve all rows; a failing row is reported under its operation name
    // and the rest still run.
    ExpectRows(tracker, analytics.log(), rows);
}

}  // namespace
}  // namespace tessera::testing
