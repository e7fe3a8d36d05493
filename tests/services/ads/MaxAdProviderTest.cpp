/*
 * Drives MaxAdProvider against a mediation SDK that holds its answers until the test releases
 * them, so the state between a request and its answer can be checked too. The usual path is
 * consent, the answer to the initialization, PreloadAds(), the answers to both loads, then a show
 * with the answers to its display and its close. Outcomes are read from the caller's callbacks,
 * the mock tracker, the SDK's call log and the model's flag for rewarded videos. Retries and
 * time-outs pass on the host's manual clock, and events from a worker thread wait for RunQueue().
 */
#include "services/ads/MaxAdProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/config/AssetValue.h"
#include "app/config/ScriptableServiceConfig.h"
#include "app/config/TextResources.h"
#include "app/services/dispatch/MainThreadDispatcher.h"
#include "platform/engine/Host.h"
#include "platform/log/MemoryAppender.h"
#include "platform/sdk/AdMediationSdk.h"
#include "services/tracking/TrackingService.h"
#include "tests/services/tracking/MockTracker.h"

namespace tessera::testing {
namespace {

using sdk::AdMediationSdk;
using sdk::Call;
using sdk::Outcome;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::InSequence;
using ::testing::IsEmpty;
using ::testing::NiceMock;
using ::testing::Not;

// The consent test searches the log lines for this text, so it must not turn up in one by chance.
constexpr const char* SdkKey = "max-sdk-key-0123";

// Everything but the banner position comes from the shipped file. The SDK key is passed apart from
// the JSON, in ServiceSecrets.
std::unique_ptr<ScriptableServiceConfig> ServiceConfig(const std::string& bannerPosition) {
    nlohmann::json json;
    std::ifstream(ResourceDirectory() / "config" / "ServiceConfig.json") >> json;
    json["BannerPosition"] = bannerPosition;
    ServiceSecrets secrets;
    secrets.MaxSdkKey = SdkKey;
    return std::make_unique<ScriptableServiceConfig>(AssetValue(json), secrets);
}

// The back end over an ad SDK whose answers are all held, with a tracking service that has
// consent, a main-thread dispatcher and an engine host on a manual clock.
class MaxAdProviderTest : public ::testing::Test {
  protected:
    MaxAdProviderTest() {
        logging::AddAppender(log_);
        host_.console().setCapturing(true);
        contexts_.config().SetServiceConfig(config_.get());
        contexts_.app().SetMainThreadDispatcher(dispatcher_);
        auto tracker = std::make_unique<NiceMock<MockTracker>>();
        tracker_ = tracker.get();
        std::vector<std::unique_ptr<ITracker>> trackers;
        trackers.push_back(std::move(tracker));
        TrackingService::Instance =
            std::make_unique<TrackingService>(contexts_, std::move(trackers), [] { return std::string(); });
        TrackingService::Instance->SetGdprConsent(true);
        // Built last, when the model already holds the service config and the dispatcher and
        // tracking has its consent.
        provider_ = std::make_unique<MaxAdProvider>(contexts_, sdk_);
    }
    ~MaxAdProviderTest() override {
        // The mock tracker dies with the service, and gMock then verifies its expectations.
        // Nothing may be tracked after this point.
        TrackingService::Instance.reset();
        logging::RemoveAppender(log_);
    }

    // Consent given, the SDK initialized and the adverts loaded.
    void Start() {
        provider_->SetConsent(true);
        // The loads are asked for only after the initialization is answered. Start() leaves one
        // load of each kind in the SDK's log, so a test that expects 2 means exactly one further
        // load.
        sdk_.answers().Release(AdMediationSdk::kInitialize);
        provider_->PreloadAds();
        sdk_.answers().Release(AdMediationSdk::kLoadInterstitial);
        sdk_.answers().Release(AdMediationSdk::kLoadRewarded);
    }

    std::size_t Calls(std::string_view name) { return sdk_.log().Named(name).size(); }

    // Unscaled seconds until the SDK is asked for one more `call`; 0 when not within 2 minutes.
    float SecondsUntilNext(std::string_view call) {
        // Counted first, so that calls already in the log do not end the wait.
        const std::size_t before = Calls(call);
        // Unscaled, because one test sets the time scale to 0, where scaled time stands still.
        const float start = host_.time().unscaledTime();
        // The limit is in frames: 120 seconds of 60 frames each.
        if (!host_.runUntil([&] { return Calls(call) > before; }, 120 * 60)) {
            return 0.0f;
        }
        return host_.time().unscaledTime() - start;
    }

    std::vector<std::string> LogLines() const { return log_->Lines(); }

    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    Contexts contexts_;
    std::unique_ptr<ScriptableServiceConfig> config_ = ServiceConfig("Bottom");
    // The test's own thread counts as the main thread, so answers released on it are handled at
    // once, while those released with Thread::Worker wait until RunQueue().
    std::shared_ptr<MainThreadDispatcher> dispatcher_ =
        std::make_shared<MainThreadDispatcher>(std::this_thread::get_id(), [](std::string_view) {});
    NiceMock<MockTracker>* tracker_ = nullptr;
    AdMediationSdk sdk_;
    // Declared last and so destroyed first, while the SDK, the dispatcher and the model it works
    // with still exist.
    std::unique_ptr<MaxAdProvider> provider_;
};

// calls is the whole log expected from the start of the SDK, in order. The test of a later change
// filters the same list instead of keeping a second one.
struct ConsentCase {
    const char* name;
    bool consent;
    bool ccpa;
    std::vector<Call> calls;
};

class MaxAdProviderConsentTest : public MaxAdProviderTest,
                                 public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(MaxAdProviderConsentTest, PassesThePrivacyFlagsBeforeTheSdkInitializes) {
    // Has to be in the model before consent is given, as it decides whether SetDoNotSell is passed
    // at all.
    contexts_.app().isUserAffectedByCcpa(GetParam().ccpa);

    provider_->SetConsent(GetParam().consent);

    // The whole log is compared, so an additional call or a flag passed after InitializeSdk fails
    // the test.
    EXPECT_THAT(sdk_.log().calls(), ::testing::ElementsAreArray(GetParam().calls));
    EXPECT_THAT(LogLines(), Each(Not(HasSubstr(SdkKey))));
}

// A later change passes the same consent flags, without starting the SDK again.
TEST_P(MaxAdProviderConsentTest, PassesAChangedConsentToTheStartedSdk) {
    contexts_.app().isUserAffectedByCcpa(GetParam().ccpa);
    // Starting with the opposite answer makes the update a real change, and clearing the log
    // leaves only the calls that the update makes.
    provider_->SetConsent(!GetParam().consent);
    sdk_.log().Clear();

    provider_->UpdateConsent(GetParam().consent);

    std::vector<Call> flags = GetParam().calls;
    // Drops the age flag, the key and the initialization. For RefusedUnderCcpa this leaves
    // SetHasUserConsent with false and SetDoNotSell with true.
    std::erase_if(flags, [](const Call& call) {
        return call.name != "SetHasUserConsent" && call.name != "SetDoNotSell";
    });
    EXPECT_THAT(sdk_.log().calls(), ::testing::ElementsAreArray(flags));
}

const Call AgeRestricted{"SetIsAgeRestrictedUser", {false}};
const Call Key{"SetSdkKey", {sdk::Secret{std::string(SdkKey)}}};
const Call Initialize{"InitializeSdk", {}};

// SetDoNotSell carries the opposite of the consent: consent true gives false, and a refusal gives
// true. Where CCPA does not apply, the call is missing altogether and not made with false.
INSTANTIATE_TEST_SUITE_P(
    Flags, MaxAdProviderConsentTest,
    ::testing::Values(
        ConsentCase{"Consent", true, false, {AgeRestricted, {"SetHasUserConsent", {true}}, Key, Initialize}},
        ConsentCase{
            "Refused", false, false, {AgeRestricted, {"SetHasUserConsent", {false}}, Key, Initialize}},
        ConsentCase{
            "ConsentUnderCcpa",
            true,
            true,
            {AgeRestricted, {"SetHasUserConsent", {true}}, {"SetDoNotSell", {false}}, Key, Initialize}},
        ConsentCase{
            "RefusedUnderCcpa",
            false,
            true,
            {AgeRestricted, {"SetHasUserConsent", {false}}, {"SetDoNotSell", {true}}, Key, Initialize}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaxAdProviderTest, ReportsItselfInitializedOnceTheSdkIs) {
    int initialized = 0;
    provider_->OnInitialized().Subscribe([&] { ++initialized; });
    provider_->SetConsent(true);
    // SetConsent() only asks the SDK to start; the event has to wait for its answer.
    EXPECT_EQ(initialized, 0);

    sdk_.answers().Release(AdMediationSdk::kInitialize);

    EXPECT_EQ(initialized, 1);
}

TEST_F(MaxAdProviderTest, SdkEventsFromAWorkerThreadAreHandledAtTheMainThreadQueuesTurn) {
    int initialized = 0;
    provider_->OnInitialized().Subscribe([&] { ++initialized; });
    provider_->SetConsent(true);
    // Released from a worker, the answer is only queued, and subscribers hear it on the thread
    // that runs the queue. The same goes below for the loaded event, which changes the model.
    sdk_.answers().Release(AdMediationSdk::kInitialize, {}, sdk::Thread::Worker);
    EXPECT_EQ(initialized, 0);
    dispatcher_->RunQueue();
    EXPECT_EQ(initialized, 1);

    provider_->PreloadAds();
    sdk_.answers().Release(AdMediationSdk::kLoadRewarded, {}, sdk::Thread::Worker);
    EXPECT_FALSE(contexts_.app().isRewardedVideoAvailable());
    dispatcher_->RunQueue();
    EXPECT_TRUE(contexts_.app().isRewardedVideoAvailable());
}

TEST_F(MaxAdProviderTest, AnEventQueuedForABackEndThatIsGoneIsDropped) {
    Start();
    provider_->ShowRewardedVideo(
        "boost", [](bool) { FAIL(); }, [] { FAIL(); });
    // Leaves an event in the dispatcher's queue that is meant for the back end destroyed next.
    sdk_.answers().Release(AdMediationSdk::kShowRewarded, {}, sdk::Thread::Worker);

    provider_.reset();
    // The queued event must notice that its target is gone. Neither callback may run, not even the
    // one for failure, and the two frames give delayed work a chance to show itself.
    dispatcher_->RunQueue();
    host_.runFrames(2);
}

TEST_F(MaxAdProviderTest, ARewardedVideoWatchedToTheRewardCompletesAndLoadsTheNext) {
    Start();
    EXPECT_TRUE(contexts_.app().isRewardedVideoAvailable());
    std::optional<bool> rewarded;
    bool failed = false;
    {
        // The show must be tracked before the completion. Each call is expected exactly once, so a
        // second completion after the stray Hidden event at the end would fail as well.
        InSequence order;
        EXPECT_CALL(*tracker_, TrackRewardedVideoShow("boost"));
        EXPECT_CALL(*tracker_, TrackRewardedVideoComplete("boost"));
    }

    provider_->ShowRewardedVideo(
        "boost", [&](bool result) { rewarded = result; }, [&] { failed = true; });
    sdk_.answers().Release(AdMediationSdk::kShowRewarded);
    sdk_.answers().Release(AdMediationSdk::kCloseRewarded);

    EXPECT_EQ(rewarded, true);
    EXPECT_FALSE(failed);
    // One load comes from Start() and one from the close. The second is still unanswered, which is
    // why the flag is false below.
    EXPECT_EQ(Calls("LoadRewardedAd"), 2u);
    EXPECT_FALSE(contexts_.app().isRewardedVideoAvailable());
    sdk_.Rewarded.Hidden.Raise("tessera-android-rewarded");  // a stray repeat completes nothing
}

TEST_F(MaxAdProviderTest, ARewardedVideoClosedEarlyReportsFalseWithoutCompletion) {
    Start();
    std::optional<bool> rewarded;
    EXPECT_CALL(*tracker_, TrackRewardedVideoComplete).Times(0);

    provider_->ShowRewardedVideo(
        "extra_stage", [&](bool result) { rewarded = result; }, [] { FAIL(); });
    sdk_.answers().Release(AdMediationSdk::kShowRewarded);
    // The answer to the close decides the result: with a failure the reward was not earned, so the
    // caller hears false through the result callback and not through the one for failure.
    sdk_.answers().Release(AdMediationSdk::kCloseRewarded, Outcome::Failure(1));

    EXPECT_EQ(rewarded, false);
}

TEST_F(MaxAdProviderTest, TheNextBackgroundLoadFailureCallsNothingOfTheFinishedShow) {
    Start();
    // Both callbacks count into the same number, so the 1 expected at the end is the finished
    // show's own result and nothing more.
    int results = 0;
    provider_->ShowRewardedVideo(
        "boost", [&](bool) { ++results; }, [&] { ++results; });
    sdk_.answers().Release(AdMediationSdk::kShowRewarded);
    sdk_.answers().Release(AdMediationSdk::kCloseRewarded);
    // The failed load belongs to no show, so it must not be tracked under "boost", the trigger of
    // the one before.
    EXPECT_CALL(*tracker_, TrackRewardedVideoFail("", "204"));

    sdk_.answers().Release(AdMediationSdk::kLoadRewarded, Outcome::Failure(204));

    EXPECT_EQ(results, 1);
}

TEST_F(MaxAdProviderTest, ADisplayFailureFollowedByAHiddenEventRunsOnlyTheFailureCallback) {
    Start();
    int rewardedCalls = 0;
    int failedCalls = 0;
    EXPECT_CALL(*tracker_, TrackRewardedVideoFail("boost", "-23"));
    provider_->ShowRewardedVideo(
        "boost", [&](bool) { ++rewardedCalls; }, [&] { ++failedCalls; });

    sdk_.answers().Release(AdMediationSdk::kShowRewarded, Outcome::Failure(-23));
    // The failure has been delivered by now and the show is over, so this event must find no
    // callback left to run.
    sdk_.Rewarded.Hidden.Raise("tessera-android-rewarded");

    EXPECT_EQ(failedCalls, 1);
    EXPECT_EQ(rewardedCalls, 0);
}

TEST_F(MaxAdProviderTest, AnInterstitialShownAndClosedCompletesTrueAndLoadsTheNext) {
    Start();
    std::optional<bool> completed;
    {
        InSequence order;
        EXPECT_CALL(*tracker_, TrackInterstitialShow("level_complete", 1));
        EXPECT_CALL(*tracker_, TrackInterstitialClick("level_complete"));
    }

    provider_->ShowInterstitial("level_complete", [&](bool result) { completed = result; });
    sdk_.answers().Release(AdMediationSdk::kShowInterstitial);
    sdk_.Click();
    // Tests whether the optional holds a value at all: neither the display nor the click may
    // complete the show, only the close.
    EXPECT_FALSE(completed);
    sdk_.answers().Release(AdMediationSdk::kCloseInterstitial);

    EXPECT_EQ(completed, true);
    EXPECT_EQ(Calls("LoadInterstitial"), 2u);
}

TEST_F(MaxAdProviderTest, NotReadyAnswersAtOnceWithoutAskingTheSdkToShow) {
    provider_->SetConsent(true);
    sdk_.answers().Release(AdMediationSdk::kInitialize);
    // The SDK is initialized but PreloadAds() was not called, so nothing is loaded. The
    // interstitial answers false through its only callback, the rewarded video through its failure
    // callback, both before the calls return.
    std::optional<bool> completed;
    bool failed = false;

    provider_->ShowInterstitial("level_fail", [&](bool result) { completed = result; });
    provider_->ShowRewardedVideo(
        "boost", [](bool) { FAIL(); }, [&] { failed = true; });

    EXPECT_EQ(completed, false);
    EXPECT_TRUE(failed);
    EXPECT_EQ(Calls("ShowInterstitial") + Calls("ShowRewardedAd"), 0u);
}

TEST_F(MaxAdProviderTest, ALoadFailureWithoutAShowIsTrackedAndRetriedWithGrowingCappedDelays) {
    // With the time scale at 0 the retries must count unscaled time. Otherwise no new load would
    // come within the two minutes and SecondsUntilNext() would give 0.
    host_.time().setTimeScale(0.0f);
    provider_->SetConsent(true);
    sdk_.answers().Release(AdMediationSdk::kInitialize);
    provider_->PreloadAds();
    // Seven failed loads are tracked without a trigger; the one failed display below carries the
    // trigger of its show.
    EXPECT_CALL(*tracker_, TrackInterstitialFail("", "204")).Times(7);
    EXPECT_CALL(*tracker_, TrackInterstitialFail("level_fail", "-1"));

    std::vector<float> delays;
    // The delay doubles from 3 seconds to 6, 12, 24 and 48. The sixth would be 96 and is held at
    // 60, as is the seventh.
    for (int failure = 0; failure < 7; ++failure) {
        sdk_.answers().Release(AdMediationSdk::kLoadInterstitial, Outcome::Failure(204));
        delays.push_back(SecondsUntilNext("LoadInterstitial"));
    }
    // A load that succeeds resets the delay, so the failed display after it leads to a new load in
    // 3 seconds and not in 60.
    sdk_.answers().Release(AdMediationSdk::kLoadInterstitial);
    // The callback is empty, and the failed display below must cope with that.
    provider_->ShowInterstitial("level_fail", {});
    sdk_.answers().Release(AdMediationSdk::kShowInterstitial, Outcome::Failure(-1));
    const float afterSuccess = SecondsUntilNext("LoadInterstitial");

    // The tolerance of 0.05 seconds is three frames, as a retry can only start on a frame.
    const auto near = [](float seconds) { return ::testing::FloatNear(seconds, 0.05f); };
    EXPECT_THAT(delays, ElementsAre(near(3), near(6), near(12), near(24), near(48), near(60), near(60)));
    EXPECT_THAT(afterSuccess, near(3));
}

TEST_F(MaxAdProviderTest, ALoadWithoutAnAnswerIsAskedForAgainAfterItsTimeOut) {
    provider_->SetConsent(true);
    sdk_.answers().Release(AdMediationSdk::kInitialize);
    provider_->PreloadAds();
    EXPECT_CALL(*tracker_, TrackRewardedVideoFail).Times(0);

    const float wait = SecondsUntilNext("LoadRewardedAd");

    // The load is first given up after its time-out and then waits for the first retry delay, so
    // the two add up. A time-out is not tracked as a failure.
    EXPECT_NEAR(wait, MaxAdProvider::LoadTimeoutSeconds + MaxAdProvider::RetryDelaySeconds, 0.05f);
}

TEST_F(MaxAdProviderTest, AnSdkThatNeverReportsItselfInitializedIsTakenAsInitializedOnce) {
    int initialized = 0;
    provider_->OnInitialized().Subscribe([&] { ++initialized; });
    provider_->SetConsent(true);

    // The time-out in frames at 60 a second, plus two for rounding.
    host_.runFrames(static_cast<int>(MaxAdProvider::InitializeTimeoutSeconds * 60) + 2);
    EXPECT_EQ(initialized, 1);
    // The late answer must neither raise the event again nor subscribe to the SDK's events a
    // second time; the handler count of 1 on Loaded shows the latter.
    sdk_.answers().Release(AdMediationSdk::kInitialize);

    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(sdk_.Rewarded.Loaded.count(), 1u);
}

TEST_F(MaxAdProviderTest, AdvertsDisabledAtInitializationLoadNoInterstitialButRewardedVideos) {
    // Set before the SDK initializes, as that is when the back end decides whether it deals with
    // interstitials.
    contexts_.app().areAdsDisabled(true);
    provider_->SetConsent(true);
    sdk_.answers().Release(AdMediationSdk::kInitialize);
    provider_->PreloadAds();
    sdk_.answers().Release(AdMediationSdk::kLoadRewarded);
    std::optional<bool> rewarded;

    provider_->ShowRewardedVideo(
        "boost", [&](bool result) { rewarded = result; }, [] { FAIL(); });
    sdk_.answers().Release(AdMediationSdk::kShowRewarded);
    sdk_.answers().Release(AdMediationSdk::kCloseRewarded);

    EXPECT_EQ(Calls("LoadInterstitial"), 0u);
    // Not even a handler is attached to the interstitial events, while the rewarded video goes its
    // usual way.
    EXPECT_EQ(sdk_.Interstitial.Loaded.count(), 0u);
    EXPECT_EQ(rewarded, true);
}

// position is the value in the service config, sdkPosition the name that the SDK must be given for
// it.
struct BannerCase {
    const char* position;
    const char* sdkPosition;
};

class MaxAdProviderBannerTest : public MaxAdProviderTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(MaxAdProviderBannerTest, ShowsAtTheConfiguredEdgeAndColoursOnlyWhileShown) {
    // The assignment frees the former config, so the model gets the new pointer right after it,
    // and the back end is built anew to work with that config.
    config_ = ServiceConfig(GetParam().position);
    contexts_.config().ReplaceServiceConfig(config_.get());
    provider_ = std::make_unique<MaxAdProvider>(contexts_, sdk_);
    const math::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const std::string unit = "tessera-android-banner";

    // Of the three colour calls, only the one between ShowBanner() and DestroyBanner() may reach
    // the SDK; the log below has it once, after the banner is shown.
    provider_->SetBannerBackgroundColor(grey);
    provider_->ShowBanner();
    provider_->SetBannerBackgroundColor(grey);
    provider_->DestroyBanner();
    provider_->SetBannerBackgroundColor(grey);

    EXPECT_THAT(sdk_.log().calls(),
                ElementsAre(Call{"CreateBanner", {unit, std::string(GetParam().sdkPosition)}},
                            Call{"ShowBanner", {unit}}, Call{"SetBannerBackgroundColor", {unit, grey}},
                            Call{"HideBanner", {unit}}, Call{"DestroyBanner", {unit}}));
}

// Top and Bottom each map to the centred position at that edge.
INSTANTIATE_TEST_SUITE_P(Positions, MaxAdProviderBannerTest,
                         ::testing::Values(BannerCase{"Top", "TopCenter"},
                                           BannerCase{"Bottom", "BottomCenter"}),
                         [](const auto& info) { return std::string(info.param.position); });

}  // namespace
}  // namespace tessera::testing
