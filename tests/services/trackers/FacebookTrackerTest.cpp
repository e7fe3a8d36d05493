/*
 * Checks the app events FacebookTracker sends for each operation, with a recording SDK object
 * behind it and a table of expected calls. The two Event helpers build a LogAppEvent call with or
 * without a value to sum, and ExpectRows compares each row with a freshly cleared log. Session
 * start is the one operation that makes two calls, ActivateApp and then its own event. A second
 * test repeats it on the same tracker to show that activation happens for each session and not
 * just once.
 */
#include "services/trackers/FacebookTracker.h"

#include "platform/sdk/SocialSdk.h"
#include "tests/services/trackers/TrackerTable.h"

namespace tessera::testing {
namespace {

using sdk::Call;
using sdk::None;
using sdk::Parameters;

// The full form, with all three arguments of LogAppEvent. Ad shows and clicks use it to give a
// float as the value to sum; TrackRate and session start use it to state that both the sum and the
// parameters are None.
Call Event(std::string_view name, sdk::Value valueToSum, sdk::Value parameters) {
    return {"LogAppEvent", {Text(name), std::move(valueToSum), std::move(parameters)}};
}

// The short form for events that have parameters but nothing to sum; it fills in None for the sum.
// The number of arguments tells the two overloads apart, so a braced list as second argument lands
// here.
Call Event(std::string_view name, Parameters parameters) {
    return Event(name, None{}, std::move(parameters));
}

TEST(FacebookTrackerTest, SendsEachOperationAsItsAppEvent) {
    // The tracker reads its theme from these contexts, which is where "Default" in the two show
    // rows comes from.
    ThemedModel model;
    sdk::SocialSdk social;
    FacebookTracker tracker(model.contexts, social);
    // Levels and flags are expected as text, so TrackLevelComplete(3, 7, false) gives "3", "7" and
    // "False", while the session duration stays a 32-bit integer. The sums are 0.01f for an
    // interstitial show, 0.02f for a rewarded show and 0.1f for either click; the f suffix
    // matters, because 0.1 as a double is a different number. The interstitial milestones use
    // fb_mobile names and carry the count in a parameter, as "10_inters" does for the tenth. The
    // total 12 of an interstitial show is not expected in its event.
    const std::vector<Row> rows = {
        {"TrackCompleteAllLevels",
         [](ITracker& t) { t.TrackCompleteAllLevels(40, true); },
         {Event("level_all_complete", {Text("level", "40"), Text("reused", "True")})}},
        {"TrackLevelComplete",
         [](ITracker& t) { t.TrackLevelComplete(3, 7, false); },
         {Event("level_complete", {Text("level", "3"), Text("shown_level", "7"), Text("reused", "False")})}},
        {"TrackLevelRetry",
         [](ITracker& t) { t.TrackLevelRetry(2); },
         {Event("level_retry", {Text("level", "2")})}},
        {"TrackLevelSkip",
         [](ITracker& t) { t.TrackLevelSkip(4); },
         {Event("level_skip", {Text("level", "4")})}},
        {"TrackLevelFail",
         [](ITracker& t) { t.TrackLevelFail(5); },
         {Event("level_fail", {Text("level", "5")})}},
        {"TrackInterstitials10",
         [](ITracker& t) { t.TrackInterstitials10(); },
         {Event("fb_mobile_level_achieved", {Text("fb_level", "10_inters")})}},
        {"TrackInterstitial25",
         [](ITracker& t) { t.TrackInterstitial25(); },
         {Event("fb_mobile_achievement_unlocked", {Text("fb_description", "25_inters")})}},
        {"TrackInterstitials100",
         [](ITracker& t) { t.TrackInterstitials100(); },
         {Event("fb_mobile_complete_registration", {Text("fb_description", "100_inters")})}},
        {"TrackInterstitialShow",
         [](ITracker& t) { t.TrackInterstitialShow("level_complete", 12); },
         {Event("AdImpression", 0.01f,
                Parameters{Text("ad_type", "inters"), Text("fb_content_type", "level_complete"),
                           Text("theme", "Default")})}},
        {"TrackInterstitialClick",
         [](ITracker& t) { t.TrackInterstitialClick("level_fail"); },
         {Event("AdClick", 0.1f,
                Parameters{Text("ad_type", "inters"), Text("fb_content_type", "level_fail")})}},
        {"TrackInterstitialFail",
         [](ITracker& t) { t.TrackInterstitialFail("level_retry", "204"); },
         {Event("interstitial_fail", {Text("error", "204"), Text("fb_content_type", "level_retry")})}},
        {"TrackRewardedVideoShow",
         [](ITracker& t) { t.TrackRewardedVideoShow("boost"); },
         {Event("AdImpression", 0.02f,
                Parameters{Text("ad_type", "rewarded_video"), Text("fb_content_type", "boost"),
                           Text("theme", "Default")})}},
        {"TrackRewardedVideoComplete",
         [](ITracker& t) { t.TrackRewardedVideoComplete("boost"); },
         {Event("rewarded_video_complete",
                {Text("ad_type", "rewarded_video"), Text("fb_content_type", "boost")})}},
        {"TrackRewardedVideoClick",
         [](ITracker& t) { t.TrackRewardedVideoClick("extra_stage"); },
         {Event("AdClick", 0.1f,
                Parameters{Text("ad_type", "rewarded_video"), Text("fb_content_type", "extra_stage")})}},
        {"TrackRewardedVideoFail",
         [](ITracker& t) { t.TrackRewardedVideoFail("boost", "-1"); },
         {Event("rewarded_video_fail", {Text("error", "-1"), Text("fb_content_type", "boost")})}},
        {"TrackRate", [](ITracker& t) { t.TrackRate(); }, {Event("rate", None{}, None{})}},
        {"TrackDeeplinkOpen",
         [](ITracker& t) { t.TrackDeeplinkOpen("abc"); },
         {Event("deeplink_open", {Text("id", "abc")})}},
        {"TrackNotificationOpen",
         [](ITracker& t) { t.TrackNotificationOpen("m1"); },
         {Event("notification_open", {Text("id", "m1")})}},
        {"TrackGdprOptOut",
         [](ITracker& t) { t.TrackGdprOptOut(true, false); },
         {Event("gdpr_optout", {Text("advertising", "True"), Text("analytics", "False")})}},
        {"TrackSafeArea",
         [](ITracker& t) { t.TrackSafeArea("0,0,1080,1920"); },
         {Event("safe_area", {Text("safe_area", "0,0,1080,1920")})}},
        {"TrackSessionStart",
         [](ITracker& t) { t.TrackSessionStart(); },
         {Call{"ActivateApp", {}}, Event("session_start", None{}, None{})}},
        {"TrackSessionEnd",
         [](ITracker& t) { t.TrackSessionEnd(95); },
         {Event("session_end", {{"duration", std::int32_t{95}}})}},
        {"TrackXpromo",
         [](ITracker& t) { t.TrackXpromo(Entry("Tessera Blocks")); },
         {Event("fb_mobile_add_to_wishlist",
                {Text("fb_content_id", "xpromo"), Text("fb_content_type", "Tessera Blocks")})}},
    };

    // The log belongs to the SDK object and is cleared in place between rows, while tracker and
    // model stay the same for the whole table.
    ExpectRows(tracker, social.log(), rows);
}

// Guards against a tracker that activates the app once and then remembers it: such a tracker would
// pass the table, where session start runs a single time.
TEST(FacebookTrackerTest, ActivatesTheAppOnEverySessionStart) {
    ThemedModel model;
    sdk::SocialSdk social;
    FacebookTracker tracker(model.contexts, social);

    // The log is not cleared between these calls, so it gathers the calls of both sessions.
    tracker.TrackSessionStart();
    tracker.TrackSessionStart();

    // Compares names only, since the arguments are covered by the session start row of the table.
    // Two starts must give four names in this order; a single activation would leave three and
    // fail.
    EXPECT_THAT(social.log().names(),
                ::testing::ElementsAre("ActivateApp", "LogAppEvent", "ActivateApp", "LogAppEvent"));
}

}  // namespace
}  // namespace tessera::testing
