#include "platform/sdk/AdMediationSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdk {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An ad SDK with every answer held and a log of the events it raises.
class AdMediationSdkTest : public ::testing::Test {
  protected:
    // Both kinds of ad share one set of events and are told apart by a prefix. The reward event
    // exists for rewarded ads alone, so it is subscribed separately.
    AdMediationSdkTest() {
        Listen(sdk.Interstitial, "interstitial");
        Listen(sdk.Rewarded, "rewarded");
        subscriptions.push_back(
            sdk.Rewarded.ReceivedReward.Subscribe([this](const std::string& unit, const Reward& reward) {
                events.push_back("rewarded reward " + unit + " " + reward.ToString());
            }));
    }

    // Subscribes to the six shared events of one ad kind. The handlers keep their own copy of
    // kind, because the argument is a temporary string that is gone once the constructor's call
    // ends.
    void Listen(FullscreenAdEvents& ad, const std::string& kind) {
        // Makes a handler that writes kind, event and ad unit, such as "interstitial loaded
        // inter". Keeping the bare name pointer is fine because the callers pass string literals.
        const auto named = [this, kind](const char* name) {
            return [this, kind, name](const std::string& unit) {
                events.push_back(kind + " " + name + " " + unit);
            };
        };
        // Like named, for failures: the code goes at the end, as in "interstitial loadFailed inter
        // 204".
        const auto coded = [this, kind](const char* name) {
            return [this, kind, name](const std::string& unit, std::int32_t code) {
                events.push_back(kind + " " + name + " " + unit + " " + std::to_string(code));
            };
        };
        subscriptions.push_back(ad.Loaded.Subscribe(named("loaded")));
        subscriptions.push_back(ad.LoadFailed.Subscribe(coded("loadFailed")));
        subscriptions.push_back(ad.Displayed.Subscribe(named("displayed")));
        subscriptions.push_back(ad.Clicked.Subscribe(named("clicked")));
        subscriptions.push_back(ad.Hidden.Subscribe(named("hidden")));
        subscriptions.push_back(ad.DisplayFailed.Subscribe(coded("displayFailed")));
    }

    AdMediationSdk sdk;
    std::vector<std::string> events;
    // Declared last and therefore destroyed first, so the subscriptions end while the event list
    // and the SDK they refer to still exist.
    std::vector<Subscription> subscriptions;
};

TEST_F(AdMediationSdkTest, AnInterstitialLoadsShowsAndCloses) {
    sdk.LoadInterstitial("inter");
    EXPECT_FALSE(sdk.IsInterstitialReady("inter"));
    sdk.answers().Release(AdMediationSdk::kLoadInterstitial);
    EXPECT_TRUE(sdk.IsInterstitialReady("inter"));

    sdk.ShowInterstitial("inter");
    // Showing uses up the loaded ad at once, before the show request has been answered.
    EXPECT_FALSE(sdk.IsInterstitialReady("inter"));
    sdk.answers().Release(AdMediationSdk::kShowInterstitial);
    sdk.Click();
    sdk.answers().Release(AdMediationSdk::kCloseInterstitial);
    // Nothing is on screen after the close, so this click raises no event: the list below has a
    // single "clicked".
    sdk.Click();

    EXPECT_THAT(events, ElementsAre("interstitial loaded inter", "interstitial displayed inter",
                                    "interstitial clicked inter", "interstitial hidden inter"));
    // Readiness queries are logged like other calls, so the test's own three appear here.
    // Releasing answers and clicking are test controls and leave no entry.
    EXPECT_THAT(sdk.log().names(),
                ElementsAre("LoadInterstitial", "IsInterstitialReady", "IsInterstitialReady",
                            "ShowInterstitial", "IsInterstitialReady"));
}

TEST_F(AdMediationSdkTest, ARewardedAdWatchedToTheEndRewardsBeforeItHides) {
    sdk.SetReward({"gems", 5});
    sdk.LoadRewardedAd("rew");
    sdk.answers().Release(AdMediationSdk::kLoadRewarded);
    sdk.ShowRewardedAd("rew");
    sdk.answers().Release(AdMediationSdk::kShowRewarded);
    // A close answer without an outcome counts as success, meaning the ad was watched to the end.
    // This one release raises the reward first and then the hidden event.
    sdk.answers().Release(AdMediationSdk::kCloseRewarded);

    EXPECT_THAT(events, ElementsAre("rewarded loaded rew", "rewarded displayed rew",
                                    "rewarded reward rew Reward: 5 gems", "rewarded hidden rew"));
}

TEST_F(AdMediationSdkTest, ARewardedAdClosedEarlyHidesWithoutAReward) {
    sdk.LoadRewardedAd("rew");
    sdk.answers().Release(AdMediationSdk::kLoadRewarded);
    sdk.ShowRewardedAd("rew");
    sdk.answers().Release(AdMediationSdk::kShowRewarded);
    // A failed close stands for leaving early. The ad still hides, but no reward is raised and the
    // code 1 is not reported.
    sdk.answers().Release(AdMediationSdk::kCloseRewarded, Outcome::Failure(1));

    EXPECT_THAT(events, ElementsAre("rewarded loaded rew", "rewarded displayed rew", "rewarded hidden rew"));
}

TEST_F(AdMediationSdkTest, FailuresCarryTheirCodes) {
    sdk.LoadInterstitial("inter");
    sdk.answers().Release(AdMediationSdk::kLoadInterstitial, Outcome::Failure(204));
    // The load failed, so there is nothing to show. The SDK reports displayFailed with its own
    // code -24 straight away, without an answer being released.
    sdk.ShowInterstitial("inter");
    sdk.LoadRewardedAd("rew");
    sdk.answers().Release(AdMediationSdk::kLoadRewarded);
    sdk.ShowRewardedAd("rew");
    sdk.answers().Release(AdMediationSdk::kShowRewarded, Outcome::Failure(-23));

    EXPECT_THAT(events,
                ElementsAre("interstitial loadFailed inter 204", "interstitial displayFailed inter -24",
                            "rewarded loaded rew", "rewarded displayFailed rew -23"));
    // A close answer is queued only for an ad that was displayed. After the failed show none is
    // waiting.
    EXPECT_EQ(sdk.answers().held(AdMediationSdk::kCloseRewarded), 0u);
}

TEST_F(AdMediationSdkTest, InitializationIsReportedWhenAnswered) {
    int initialized = 0;
    subscriptions.push_back(sdk.OnSdkInitialized.Subscribe([&](const SdkConfiguration&) { ++initialized; }));
    sdk.SetSdkKey("key");
    sdk.InitializeSdk();
    EXPECT_FALSE(sdk.IsInitialized());

    // The answer is given on a worker thread, yet the checks below need no wait, because Release
    // returns after delivery.
    sdk.answers().Release(AdMediationSdk::kInitialize, {}, Thread::Worker);

    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(initialized, 1);
    // The key is logged inside a Secret, which still compares by its content. The extra
    // parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(sdk.log().calls()[0], (Call{"SetSdkKey", {Secret{std::string("key")}}}));
}

TEST_F(AdMediationSdkTest, BannerCallsAreRecordedWithTheirArguments) {
    // The position is logged as the text of its name, while the colour in the next call keeps its
    // own type.
    sdk.CreateBanner("banner", BannerPosition::BottomCenter);
    sdk.SetBannerBackgroundColor("banner", math::Color{0.5f, 0.25f, 0.0f, 1.0f});

    EXPECT_THAT(sdk.log().calls(),
                ElementsAre(Call{"CreateBanner", {std::string("banner"), std::string("BottomCenter")}},
                            Call{"SetBannerBackgroundColor",
                                 {std::string("banner"), math::Color{0.5f, 0.25f, 0.0f, 1.0f}}}));
    // Creating and colouring a banner raises none of the interstitial or rewarded events.
    EXPECT_THAT(events, IsEmpty());
}

}  // namespace
}  // namespace sdk
