/*
 * Calls the tracker through the ITracker interface with sample arguments and compares what reaches
 * a recording attribution SDK. Each row joins a name, a call and the events expected from it, and
 * ExpectRows works through them with the SDK's log. Five of the calls must send an event; the
 * others must send nothing.
 */
#include "services/trackers/AdjustTracker.h"

#include "app/config/ScriptableServiceConfig.h"
#include "platform/sdk/AttributionSdk.h"
#include "tests/services/trackers/TrackerTable.h"

namespace tessera::testing {
namespace {

using sdk::Call;
using sdk::Parameters;

// Builds the expected SDK call: the token first, then the parameters in the order in which the
// tracker lists them.
Call Event(std::string_view token, Parameters parameters) {
    return {"TrackEvent", {Text(token), std::move(parameters)}};
}

// Starts from the shipped asset and replaces the four event tokens, so the expectations do not
// depend on the shipped ones and a mixed-up token is easy to spot.
ScriptableServiceConfig Config() {
    nlohmann::json json;
    std::ifstream(ResourceDirectory() / "config" / "ServiceConfig.json") >> json;
    json["AdjustLevelComplete"] = "tok-level";
    json["AdjustAdClicked"] = "tok-click";
    json["AdjustDeeplinkOpen"] = "tok-link";
    json["AdjustNotificationOpen"] = "tok-push";
    return ScriptableServiceConfig(AssetValue(json), {});
}

TEST(AdjustTrackerTest, SendsOnlyTheAttributionEventsWithTheirTokens) {
    // The configuration and the SDK are declared before the tracker that is given them, so they
    // outlive it.
    const ScriptableServiceConfig config = Config();
    sdk::AttributionSdk attribution;
    AdjustTracker tracker(config, attribution);
    // An empty last member means that no call is expected. Sample values differ so that swapped
    // arguments show: TrackLevelComplete(3, 7, true) must give level "3", shown_level "7" and
    // reused "True", all as text. Both kinds of ad click share one token and are told apart only
    // by ad_type, "interstitial" or "rewarded", with the location passed through unchanged.
    const std::vector<Row> rows = {
        {"TrackCompleteAllLevels", [](ITracker& t) { t.TrackCompleteAllLevels(40, true); }, {}},
        {"TrackLevelComplete",
         [](ITracker& t) { t.TrackLevelComplete(3, 7, true); },
         {Event("tok-level", {Text("level", "3"), Text("shown_level", "7"), Text("reused", "True")})}},
        {"TrackLevelRetry", [](ITracker& t) { t.TrackLevelRetry(2); }, {}},
        {"TrackLevelSkip", [](ITracker& t) { t.TrackLevelSkip(4); }, {}},
        {"TrackLevelFail", [](ITracker& t) { t.TrackLevelFail(5); }, {}},
        {"TrackInterstitials10", [](ITracker& t) { t.TrackInterstitials10(); }, {}},
        {"TrackInterstitial25", [](ITracker& t) { t.TrackInterstitial25(); }, {}},
        {"TrackInterstitials100", [](ITracker& t) { t.TrackInterstitials100(); }, {}},
        {"TrackInterstitialShow", [](ITracker& t) { t.TrackInterstitialShow("level_complete", 12); }, {}},
        {"TrackInterstitialClick",
         [](ITracker& t) { t.TrackInterstitialClick("level_fail"); },
         {Event("tok-click", {Text("ad_type", "interstitial"), Text("ad_location", "level_fail")})}},
        {"TrackInterstitialFail", [](ITracker& t) { t.TrackInterstitialFail("level_retry", "204"); }, {}},
        {"TrackRewardedVideoShow", [](ITracker& t) { t.TrackRewardedVideoShow("boost"); }, {}},
        {"TrackRewardedVideoComplete", [](ITracker& t) { t.TrackRewardedVideoComplete("boost"); }, {}},
        {"TrackRewardedVideoClick",
         [](ITracker& t) { t.TrackRewardedVideoClick("boost"); },
         {Event("tok-click", {Text("ad_type", "rewarded"), Text("ad_location", "boost")})}},
        {"TrackRewardedVideoFail", [](ITracker& t) { t.TrackRewardedVideoFail("boost", "-1"); }, {}},
        {"TrackRate", [](ITracker& t) { t.TrackRate(); }, {}},
        {"TrackDeeplinkOpen",
         [](ITracker& t) { t.TrackDeeplinkOpen("abc"); },
         {Event("tok-link", {Text("id", "abc")})}},
        {"TrackNotificationOpen",
         [](ITracker& t) { t.TrackNotificationOpen("m1"); },
         {Event("tok-push", {Text("id", "m1")})}},
        {"TrackGdprOptOut", [](ITracker& t) { t.TrackGdprOptOut(true, true); }, {}},
        {"TrackSafeArea", [](ITracker& t) { t.TrackSafeArea("0,0,1080,1920"); }, {}},
        {"TrackSessionStart", [](ITracker& t) { t.TrackSessionStart(); }, {}},
        {"TrackSessionEnd", [](ITracker& t) { t.TrackSessionEnd(95); }, {}},
        {"TrackXpromo", [](ITracker& t) { t.TrackXpromo(Entry("Tessera Blocks")); }, {}},
    };

    ExpectRows(tracker, attribution.log(), rows);
}

}  // namespace
}  // namespace tessera::testing
