/*
 * Launches a HeadlessGame, reports a failed, retried and completed level through the real
 * TrackingService, shows an interstitial through the real AdService, and checks what came out at
 * the far end. Frames run until the app is initialised and an advert is ready; then all records
 * are cleared, so start-up traffic does not count. Afterwards the debug messages and the call logs
 * of four SDKs are each compared, in order, with a full list. This covers the wiring that the
 * table tests for single trackers leave out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AppAnalyticsSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/EngineAnalytics.h"
#include "platform/sdk/SocialSdk.h"
#include "services/ads/AdService.h"
#include "services/trackers/TrackedValues.h"
#include "services/tracking/TrackingService.h"
#include "tests/app/startup/FreshProcess.h"
#include "tests/services/HeadlessGame.h"

namespace tessera::testing {
namespace {

using sdk::Call;
using sdk::None;
using sdk::Parameters;
using sdk::Value;
using ::testing::ElementsAre;

// Takes a finished Value, so one helper serves text, both integer widths, bool and double.
sdk::Parameter Named(std::string name, Value value) { return {std::move(name), std::move(value)}; }

// Makes the value from a std::string, because a bare literal is only a pointer to characters.
Value S(std::string text) { return text; }

TEST(HeadlessRunTest, OneLevelReachesEveryTrackerInOrder) {
    // The body relies on process-wide objects: the shared contexts, the shared SDKs and the two
    // service instances. What an earlier test left in them would change the results, for example
    // the interstitial total of 1.
    RunInFreshProcess([] {
        HeadlessGame game;
        game.Launch();
        AppContext& app = Contexts::sharedInstance().app();
        // ASSERT leaves the lambda when the app does not get this far, since the later steps use
        // services that start-up provides.
        ASSERT_TRUE(game.host.runUntil([&] { return app.isAppInitialized(); }, 600));
        // Read from the game's configuration so that the poll below asks about the same advert
        // unit the game is set up with.
        const std::string interstitial = game.configs.service->AndroidInterstitialAdUnitId();
        ASSERT_TRUE(game.host.runUntil(
            [&] { return sdk::AdMediationSdk::Shared().IsInterstitialReady(interstitial); }, 600));
        game.host.runFrames(2);  // the analytics decision
        // The theme is looked up rather than written out, because the show events must name
        // whichever theme the game has at this point.
        const std::string theme = CurrentThemeId(Contexts::sharedInstance());
        // Clearing comes after the waiting and the extra frames; done earlier, events sent in
        // those frames would land in the lists matched below.
        sdk::SocialSdk::Shared().log().Clear();
        sdk::AppAnalyticsSdk::Shared().log().Clear();
        sdk::AttributionSdk::Shared().log().Clear();
        sdk::EngineAnalytics::Shared().log().Clear();
        game.log->Clear();

        // The first level is failed, retried and completed; an interstitial follows.
        TrackingService& tracking = *TrackingService::Instance;
        // The service takes levels counted from zero, and the trackers receive them counted from
        // one, so each 0 here shows up as 1 in the expectations.
        tracking.TrackLevelFail(0);
        tracking.TrackLevelRetry(0);
        tracking.TrackLevelComplete(0, 0, false);
        // Set by the completion callback, which may come some frames after the call, so the loop
        // below keeps running frames until it changes.
        bool adDone = false;
        AdService::Instance->ForceShowInterstitial("level_complete", [&] { adDone = true; });
        ASSERT_TRUE(game.host.runUntil([&] { return adDone; }, 600));

        // The total of 1 comes from the service's own counter; the caller gave only the trigger.
        EXPECT_THAT(
            game.MessagesOf("tessera.DebugTracker"),
            ElementsAre("TrackLevelFail : 1", "TrackLevelRetry : 1", "TrackLevelComplete: 1, 1, False",
                        "TrackInterstitialShow - trigger: level_complete - total: 1"));
        // ElementsAre is strict about number and order, so an additional or a swapped call fails.
        // The order between different SDKs is not checked, as each has its own log.
        EXPECT_THAT(
            sdk::SocialSdk::Shared().log().calls(),
            ElementsAre(
                Call{"LogAppEvent", {S("level_fail"), None{}, Parameters{Named("level", S("1"))}}},
                Call{"LogAppEvent", {S("level_retry"), None{}, Parameters{Named("level", S("1"))}}},
                Call{"LogAppEvent",
                     {S("level_complete"), None{},
                      Parameters{Named("level", S("1")), Named("shown_level", S("1")),
                                 Named("reused", S("False"))}}},
                Call{"LogAppEvent",
                     {S("AdImpression"), 0.01f,
                      Parameters{Named("ad_type", S("inters")), Named("fb_content_type", S("level_complete")),
                                 Named("theme", S(theme))}}}));
        // One list for both advert events, which must carry the same parameters.
        const Parameters shown{Named("content", S("level_complete")), Named("content_type", S("inters")),
                               Named("currency", S("USD")), Named("value", 0.009999999776482582),
                               Named("theme", S(theme))};
        // Four events give five calls, because the advert is sent as view_item and again as
        // interstitial_show. The lone level of the first two calls is 32-bit, while the levels in
        // the completion list are 64-bit.
        EXPECT_THAT(sdk::AppAnalyticsSdk::Shared().log().calls(),
                    ElementsAre(Call{"LogEvent", {S("level_fail"), S("level"), std::int32_t{1}}},
                                Call{"LogEvent", {S("level_retry"), S("level"), std::int32_t{1}}},
                                Call{"LogEvent",
                                     {S("level_complete"), Parameters{Named("level", std::int64_t{1}),
                                                                      Named("shown_level", std::int64_t{1}),
                                                                      Named("reused", S("False"))}}},
                                Call{"LogEvent", {S("view_item"), shown}},
                                Call{"LogEvent", {S("interstitial_show"), shown}}));
        // Of the four events only the completed level may reach this SDK; a failed level, a retry
        // or the advert would make the list longer and fail. The first argument is taken from the
        // configuration, not from a readable event name.
        EXPECT_THAT(sdk::AttributionSdk::Shared().log().calls(),
                    ElementsAre(Call{"TrackEvent",
                                     {S(game.configs.service->AdjustLevelComplete()),
                                      Parameters{Named("level", S("1")), Named("shown_level", S("1")),
                                                 Named("reused", S("False"))}}}));
        // The retry appears as LevelQuit, and the flag is a real bool here, where the other SDKs
        // get the text "False".
        EXPECT_THAT(
            sdk::EngineAnalytics::Shared().log().calls(),
            ElementsAre(Call{"LevelFail", {std::int32_t{1}}}, Call{"LevelQuit", {std::int32_t{1}}},
                        Call{"LevelComplete",
                             {std::int32_t{1},
                              Parameters{Named("shown_level", std::int32_t{1}), Named("reused", false)}}},
                        Call{"CustomEvent", {S("interstitial_show"), Parameters{Named("theme", S(theme))}}}));
    });
}

}  // namespace
}  // namespace tessera::testing
