/*
 * Checks the LogEvent calls FirebaseTracker makes for each operation, again by running a table
 * against a recording SDK object. The Event overloads mirror the three shapes a call can take: a
 * name alone, a name with one parameter, or a name with a list. Ad shows and clicks are expected
 * as two events with identical parameters, a general view_item first and the specific event after
 * it, so their lists are built once up front and used twice. The safe area operation must send
 * nothing.
 */
#include "services/trackers/FirebaseTracker.h"

#include "platform/sdk/AppAnalyticsSdk.h"
#include "tests/services/trackers/TrackerTable.h"

namespace tessera::testing {
namespace {

using sdk::Call;
using sdk::Parameters;

// The shape without parameters. The call then has one argument, not a name followed by an empty
// list.
Call Event(std::string_view name) { return {"LogEvent", {Text(name)}}; }

// The shape with one parameter, whose name and value are separate arguments of the call. Integers
// given this way are expected as std::int32_t, as in the retry, skip and fail rows.
Call Event(std::string_view name, std::string_view parameter, sdk::Value value) {
    return {"LogEvent", {Text(name), Text(parameter), std::move(value)}};
}

// The shape with several parameters, gathered in one list that is the second argument.
Call Event(std::string_view name, Parameters parameters) {
    return {"LogEvent", {Text(name), std::move(parameters)}};
}

// Fixes the type of a level inside a list at 64 bits, whatever integer the caller writes:
// Level("level", 3) holds std::int64_t 3. A level sent as a lone parameter is 32-bit instead, so
// the two forms cannot share a helper.
sdk::Parameter Level(std::string_view name, std::int64_t level) { return {std::string(name), level}; }

// The parameters of a viewed advert; the prices are the single-precision constants widened.
Parameters Viewed(std::string_view trigger, std::string_view type, double value) {
    // The value is a double here, whereas the currency and both content fields are text.
    return {Text("content", trigger), Text("content_type", type), Text("currency", "USD"), {"value", value}};
}

// Takes the list by value and returns it, so it can wrap a call to Viewed directly. The theme goes
// in last, after the value. Only the two show lists use it; clicks are expected without a theme.
Parameters WithTheme(Parameters parameters) {
    parameters.push_back(Text("theme", "Default"));
    return parameters;
}

TEST(FirebaseTrackerTest, SendsEachOperationAsItsEvents) {
    ThemedModel model;
    sdk::AppAnalyticsSdk analytics;
    FirebaseTracker tracker(model.contexts, analytics);
    // 0.01f is not exactly 0.01. Widened to double it reads 0.009999999776482582, so writing 0.01
    // here would not compare equal. The rewarded show and the clicks follow the same rule with
    // 0.02f and 0.1f.
    const Parameters interstitialShow = WithTheme(Viewed("level_complete", "inters", 0.009999999776482582));
    // Clicks have content types of their own, "interclick" here and "rewarded_video_click" below,
    // so they differ from shows in more than the price.
    const Parameters interstitialClick = Viewed("level_fail", "interclick", 0.10000000149011612);
    const Parameters rewardedShow = WithTheme(Viewed("boost", "rewarded_video", 0.019999999552965164));
    const Parameters rewardedClick = Viewed("extra_stage", "rewarded_video_click", 0.10000000149011612);
    // The milestone rows put the count into the event name itself, such as "10_inters", and need
    // no parameters. Flags are text even in lists that hold integer levels. Session start is
    // expected as "login", and the session length travels under the name "value".
    const std::vector<Row> rows = {
        {"TrackCompleteAllLevels",
         [](ITracker& t) { t.TrackCompleteAllLevels(40, true); },
         {Event("level_all_complete", {Level("level", 40), Text("reused", "True")})}},
        {"TrackLevelComplete",
         [](ITracker& t) { t.TrackLevelComplete(3, 7, false); },
         {Event("level_complete", {Level("level", 3), Level("shown_level", 7), Text("reused", "False")})}},
        {"TrackLevelRetry",
         [](ITracker& t) { t.TrackLevelRetry(2); },
         {Event("level_retry", "level", std::int32_t{2})}},
        {"TrackLevelSkip",
         [](ITracker& t) { t.TrackLevelSkip(4); },
         {Event("level_skip", "level", std::int32_t{4})}},
        {"TrackLevelFail",
         [](ITracker& t) { t.TrackLevelFail(5); },
         {Event("level_fail", "level", std::int32_t{5})}},
        {"TrackInterstitials10", [](ITracker& t) { t.TrackInterstitials10(); }, {Event("10_inters")}},
        {"TrackInterstitial25", [](ITracker& t) { t.TrackInterstitial25(); }, {Event("25_inters")}},
        {"TrackInterstitials100", [](ITracker& t) { t.TrackInterstitials100(); }, {Event("100_inters")}},
        {"TrackInterstitialShow",
         [](ITracker& t) { t.TrackInterstitialShow("level_complete", 12); },
         {Event("view_item", interstitialShow), Event("interstitial_show", interstitialShow)}},
        {"TrackInterstitialClick",
         [](ITracker& t) { t.TrackInterstitialClick("level_fail"); },
         {Event("view_item", interstitialClick), Event("interstitial_click", interstitialClick)}},
        {"TrackInterstitialFail",
         [](ITracker& t) { t.TrackInterstitialFail("level_retry", "204"); },
         {Event("interstitial_fail", {Text("content", "level_retry"), Text("error", "204")})}},
        {"TrackRewardedVideoShow",
         [](ITracker& t) { t.TrackRewardedVideoShow("boost"); },
         {Event("view_item", rewardedShow), Event("rewarded_video_show", rewardedShow)}},
        {"TrackRewardedVideoComplete",
         [](ITracker& t) { t.TrackRewardedVideoComplete("boost"); },
         {Event("rewarded_video_complete",
                {Text("content", "boost"), Text("content_type", "rewarded_video")})}},
        {"TrackRewardedVideoClick",
         [](ITracker& t) { t.TrackRewardedVideoClick("extra_stage"); },
         {Event("view_item", rewardedClick), Event("rewarded_video_click", rewardedClick)}},
        {"TrackRewardedVideoFail",
         [](ITracker& t) { t.TrackRewardedVideoFail("boost", "-1"); },
         {Event("rewarded_video_fail", {Text("content", "boost"), Text("error", "-1")})}},
        {"TrackRate", [](ITracker& t) { t.TrackRate(); }, {Event("rate")}},
        {"TrackDeeplinkOpen",
         [](ITracker& t) { t.TrackDeeplinkOpen("abc"); },
         {Event("deeplink_open", "id", Text("abc"))}},
        {"TrackNotificationOpen",
         [](ITracker& t) { t.TrackNotificationOpen("m1"); },
         {Event("notification_open", "id", Text("m1"))}},
        {"TrackGdprOptOut",
         [](ITracker& t) { t.TrackGdprOptOut(false, true); },
         {Event("gdpr_optout", {Text("advertising", "False"), Text("analytics", "True")})}},
        {"TrackSafeArea", [](ITracker& t) { t.TrackSafeArea("0,0,1080,1920"); }, {}},
        {"TrackSessionStart", [](ITracker& t) { t.TrackSessionStart(); }, {Event("login")}},
        {"TrackSessionEnd",
         [](ITracker& t) { t.TrackSessionEnd(95); },
         {Event("session_end", "value", std::int32_t{95})}},
        {"TrackXpromo",
         [](ITracker& t) { t.TrackXpromo(Entry("Tessera Blocks")); },
         {Event("add_to_wishlist", "content_type", Text("Tessera Blocks"))}},
    };

    // Order within a row counts, so a specific event sent ahead of its view_item would fail.
    ExpectRows(tracker, analytics.log(), rows);
}

}  // namespace
}  // namespace tessera::testing
