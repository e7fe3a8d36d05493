/*
 * Tests the ad service against a provider that records its calls and keeps the callbacks of a
 * running show. A test starts a show, plays the provider's part by taking onResult or onFailed and
 * calling it, then checks the completion callbacks, the app context's flags and counters, and the
 * service's debug lines. Two kinds of time matter: now_ decides the pacing between interstitials,
 * while the host's frames drive fades, timeouts, queued answers and the removal of retired flags.
 * Callbacks are taken with std::exchange, which empties the slot, so a callback found there later
 * must come from a new show.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/services/ads/AdServiceTestSupport.h"

namespace tessera::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class AdServiceTest : public AdServiceFixture {};

// --------------------------------------------------------------------------------------- pacing

struct Request {
    std::int64_t atSeconds;  // since the app was initialized
    std::string line;        // the service's debug line; "ShowInterstitial" when it shows
};

struct PacingCase {
    const char* name;
    bool firstSession;
    std::int32_t firstAdFree;
    std::int32_t adFree;
    // How many requests may be skipped before one is shown regardless of the time. With 2, the
    // third request shows; with 0, the first does.
    std::int32_t skips;
    bool blocked;
    // Played in order on one service, so the skip count and the time of the last show carry over
    // from one request to the next.
    std::vector<Request> requests;
};

TEST_F(AdServiceTest, InterstitialsFollowThePacingRules) {
    // In a first session the longer of the two waits applies: 300 and 60 give 300, 30 and 60 give
    // 60. A show restarts the wait, so after one at 60 s a request at 119 s is 59 s later and
    // still skipped. The number in a skip line is the count before that skip, and a show sets it
    // back to 0. A block overrides even the limit on skips.
    const PacingCase cases[] = {
        {"first session waits FirstAdFreeSeconds",
         true,
         300,
         60,
         5,
         false,
         {{100, "ShowInterstitial - skip 0"}, {299, "ShowInterstitial - skip 1"}, {300, "ShowInterstitial"}}},
        {"later sessions wait AdFreeSeconds",
         false,
         300,
         60,
         5,
         false,
         {{59, "ShowInterstitial - skip 0"}, {60, "ShowInterstitial"}, {119, "ShowInterstitial - skip 0"}}},
        {"FirstAdFreeSeconds below AdFreeSeconds",
         true,
         30,
         60,
         5,
         false,
         {{59, "ShowInterstitial - skip 0"}, {60, "ShowInterstitial"}}},
        {"shown anyway after AdFreeSkips skips",
         false,
         0,
         60,
         2,
         false,
         {{1, "ShowInterstitial - skip 0"},
          {2, "ShowInterstitial - skip 1"},
          {3, "ShowInterstitial"},
          {4, "ShowInterstitial - skip 0"}}},
        {"no skips allowed shows every time",
         false,
         0,
         60,
         0,
         false,
         {{0, "ShowInterstitial"}, {1, "ShowInterstitial"}}},
        {"blocked skips whatever the time",
         false,
         0,
         0,
         0,
         true,
         {{0, "ShowInterstitial - skip 0"}, {100, "ShowInterstitial - skip 1"}}},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        game_.firstAdFreeSeconds = c.firstAdFree;
        game_.adFreeSeconds = c.adFree;
        game_.adFreeSkips = c.skips;
        // The previous case has moved now_, so the seconds of this case are counted from here.
        const datetime::DateTime start = now_;
        Create();
        Initialize(c.firstSession);
        if (c.blocked) {
            service_->Block(this);
        }
        // Drops the lines written while starting up and blocking, since the exact matches below
        // allow for the request's own lines alone.
        TakeServiceLines();
        for (const Request& request : c.requests) {
            now_ = start + datetime::TimeSpan::FromSeconds(request.atSeconds);
            int completed = 0;
            service_->ShowInterstitial("level_complete", [&completed] { ++completed; });
            if (request.line == "ShowInterstitial") {
                // A shown interstitial holds its completion back until the provider answers.
                EXPECT_EQ(completed, 0);
                ASSERT_TRUE(provider_->onResult);
                // The slot is emptied before the call, so the ASSERT above proves for the next
                // request that it started a show of its own.
                std::exchange(provider_->onResult, nullptr)(true);
                EXPECT_THAT(TakeServiceLines(),
                            ElementsAre("ShowInterstitial", "ShowInterstitial - onComplete"));
            } else {
                EXPECT_THAT(TakeServiceLines(), ElementsAre(request.line));
            }
            // Skipped or shown, a request completes exactly once; a skipped one has done so
            // without an answer.
            EXPECT_EQ(completed, 1) << "at " << request.atSeconds << " s";
        }
        // Lets what the last show retired disappear before the next case builds a new service.
        host_->runFrames(1);
    }
}

TEST_F(AdServiceTest, DisabledOrUnreadyInterstitialsCompleteAtOnceUncounted) {
    Create();
    Initialize(false);
    // One flag drives both reasons in turn: first ads are disabled with an interstitial ready,
    // then enabled with none ready. Either reason has to be enough by itself.
    for (const bool disabled : {true, false}) {
        contexts_->app().areAdsDisabled(disabled);
        provider_->interstitialReady = disabled;
        TakeServiceLines();
        int completed = 0;
        service_->ShowInterstitial("level_fail", [&completed] { ++completed; });
        service_->ForceShowInterstitial("cheat", [&completed] { ++completed; });
        EXPECT_EQ(completed, 2);
        EXPECT_THAT(TakeServiceLines(), IsEmpty());
        // A request that could not have shown is not a skip, so it brings the next forced show no
        // nearer.
        EXPECT_EQ(contexts_->app().skippedInterstitial().Value, 0);
    }
    // Preloading did reach the provider, so the missing show calls are not due to a provider that
    // was left out.
    EXPECT_THAT(provider_->calls, Contains("PreloadAds"));
    EXPECT_THAT(provider_->calls, ::testing::Not(Contains(::testing::StartsWith("ShowInterstitial"))));
}

TEST_F(AdServiceTest, BlockersCountByIdentity) {
    Create();
    // The values are equal on purpose: blockers are told apart by address, and a comparison by
    // value would take the two for one.
    const int a = 0;
    const int b = 0;
    service_->Block(&a);
    service_->Block(&a);
    service_->Unblock(&a);
    EXPECT_FALSE(contexts_->app().areAdsBlocked()) << "a set: the second block of A added nothing";
    service_->Block(&a);
    service_->Block(&b);
    service_->Unblock(&a);
    // The second blocker still holds, so removing the first is not enough.
    EXPECT_TRUE(contexts_->app().areAdsBlocked());
    service_->Unblock(&b);
    EXPECT_FALSE(contexts_->app().areAdsBlocked());
}

// ------------------------------------------------------------------------------ rewarded videos

TEST_F(AdServiceTest, AWatchedRewardedVideoRestartsThePacingAndAnUnwatchedOneDoesNot) {
    game_.adFreeSeconds = 60;
    game_.adFreeSkips = 5;
    Create();
    Initialize(false);
    for (const bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "closed early");
        // No more than 10 s have passed since initialization, short of the 60 s, so both passes
        // count a skip here.
        service_->ShowInterstitial("level_fail", nullptr);  // a skip
        ASSERT_EQ(contexts_->app().skippedInterstitial().Value, 1);
        const datetime::DateTime last = contexts_->app().lastInterstitial().Value;
        AdvanceSeconds(10);
        std::vector<bool> results;
        int failures = 0;
        service_->ShowRewardedVideo(
            "boost", [&results](bool r) { results.push_back(r); }, [&failures] { ++failures; });
        // Closing the video early is an answer of false, not a failure, so onFailed stays silent.
        std::exchange(provider_->onResult, nullptr)(rewarded);
        EXPECT_THAT(results, ElementsAre(rewarded));
        EXPECT_EQ(failures, 0);
        EXPECT_EQ(contexts_->app().skippedInterstitial().Value, rewarded ? 0 : 1);
        // A watched video moves the last-shown time to now_, 10 s later than before; an unwatched
        // one leaves it.
        EXPECT_EQ(contexts_->app().lastInterstitial().Value, rewarded ? now_ : last);
        // After the unwatched pass the count is still 1; the next pass has to start from 0 for its
        // own skip to read 1.
        contexts_->app().ReplaceSkippedInterstitial(0);
        host_->runFrames(1);
    }
    EXPECT_THAT(TakeServiceLines(), Contains("OnRewardedVideo - False"));
}

TEST_F(AdServiceTest, ARewardedVideoThatCannotShowOpensNoAdsPopupAndCallsOnlyOnFailed) {
    Create();
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "failed while showing" : "not ready");
        // With no video ready the service fails the request itself. With one ready the show begins
        // and the provider reports the failure, so the two passes cover both ways to the popup.
        provider_->rewardedReady = ready;
        TakeServiceLines();
        int results = 0;
        int failures = 0;
        service_->ShowRewardedVideo(
            "extra_stage", [&results](bool) { ++results; }, [&failures] { ++failures; });
        if (ready) {
            std::exchange(provider_->onFailed, nullptr)();
        }
        EXPECT_EQ(results, 0);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(OpenPopups("NoAdsPopup"), 1);
        EXPECT_FALSE(contexts_->app().isAsyncLoading());
        const std::vector<std::string> lines =
            ready ? std::vector<std::string>{"ShowRewardedVideo", "ShowRewardedVideo - fail"}
                  : std::vector<std::string>{"ShowRewardedVideo - not ready"};
        EXPECT_EQ(TakeServiceLines(), lines);
        // Closed so that the next pass counts its own popup and not this one as well.
        ClosePopups("NoAdsPopup");
        host_->runFrames(1);
    }
}

// ---------------------------------------------------------------------------------- the show

TEST_F(AdServiceTest, TheOverlayAndShowingAdStayUpForTheWholeShow) {
    // A fade of half a second takes 30 frames, so after 29 of them the provider must not have been
    // asked yet.
    theme_ = ThemeWithFadeIn(0.5f);
    Create();
    bool rewarded = false;
    service_->ShowRewardedVideo(
        "boost", [&rewarded](bool r) { rewarded = r; }, nullptr);
    AppContext& app = contexts_->app();
    // The overlay, its fade and its cancel button as well as the showing flag have to hold
    // together, before the provider is asked and while the ad runs.
    const auto overlayUp = [&app] {
        return app.isAsyncLoading() && app.asyncLoadingEntity()->isCancelable() &&
               app.asyncLoadingEntity()->isAsyncLoadingFadeIn() && app.isShowingAd();
    };
    EXPECT_TRUE(overlayUp());
    host_->runFrames(29);
    EXPECT_THAT(provider_->calls, ::testing::Not(Contains("ShowRewardedVideo boost")))
        << "asked once faded in";
    // The provider gets its callback once it is asked to show. A few frames of slack allow for
    // rounding at the end of the fade.
    EXPECT_TRUE(host_->runUntil([this] { return static_cast<bool>(provider_->onResult); }, 5));
    host_->runFrames(10);
    EXPECT_TRUE(overlayUp());
    std::exchange(provider_->onResult, nullptr)(true);
    EXPECT_TRUE(rewarded);
    // The overlay goes at once with the answer, whereas the showing flag stays until the next
    // frame has run.
    EXPECT_FALSE(app.isAsyncLoading());
    EXPECT_TRUE(app.isShowingAd()) << "retired, readable until the end of the frame";
    host_->runFrames(1);
    EXPECT_FALSE(app.isShowingAd());
}

TEST_F(AdServiceTest, AShowStartedAsTheLastOneEndsKeepsShowingAd) {
    Create();
    Initialize(false);
    bool rewarded = false;
    // The second show starts inside the first one's completion, while the first one's showing flag
    // is being retired. The clean-up at the end of the frame must not take the flag away from the
    // new show.
    service_->ShowInterstitial("level_complete", [this, &rewarded] {
        service_->ShowRewardedVideo(
            "bonus_currency_level_complete", [&rewarded](bool r) { rewarded = r; }, nullptr);
    });
    // Emptying the slot before the call matters here: the callback starts another show, whose own
    // callback would be lost if the slot were cleared afterwards.
    std::exchange(provider_->onResult, nullptr)(true);
    host_->runFrames(1);
    EXPECT_TRUE(contexts_->app().isShowingAd());
    EXPECT_TRUE(contexts_->app().isAsyncLoading());
    std::exchange(provider_->onResult, nullptr)(true);
    host_->runFrames(1);
    EXPECT_TRUE(rewarded);
    EXPECT_FALSE(contexts_->app().isShowingAd());
}

TEST_F(AdServiceTest, AResultFromAWorkerThreadReachesTheModelAtTheQueuesTurn) {
    Create();
    Initialize(false);
    int completed = 0;
    service_->ShowInterstitial("level_complete", [&completed] { ++completed; });
    // Joined before the checks, so the answer has certainly been given and its effect is still
    // waiting in the queue.
    std::thread worker(std::exchange(provider_->onResult, nullptr), true);
    worker.join();
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(contexts_->app().isShowingAd());
    // Running a frame takes the queued answer on the main thread, where the app context is
    // changed.
    host_->runFrames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(contexts_->app().lastInterstitial().Value, now_);
    EXPECT_FALSE(contexts_->app().isAsyncLoading());
}

TEST_F(AdServiceTest, AShowAskedForDuringAShowCompletesAtOnceWithoutReward) {
    Create();
    Initialize(false);
    int first = 0;
    service_->ShowInterstitial("level_complete", [&first] { ++first; });
    std::vector<bool> second;
    int secondFailed = 0;
    int third = 0;
    service_->ShowRewardedVideo(
        "boost", [&second](bool r) { second.push_back(r); }, [&secondFailed] { ++secondFailed; });
    service_->ShowInterstitial("level_fail", [&third] { ++third; });
    // The caller gets a result of false rather than a failure, so its flow goes on and no popup
    // opens over the running ad.
    EXPECT_THAT(second, ElementsAre(false));
    EXPECT_EQ(secondFailed, 0);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(OpenPopups("NoAdsPopup"), 0);
    EXPECT_TRUE(contexts_->app().isAsyncLoading()) << "the running show keeps its overlay";
    EXPECT_THAT(provider_->calls, ElementsAre("PreloadAds", "ShowInterstitial level_complete"));

    // The refused requests have not replaced the first show's callback, which still completes it
    // once.
    std::exchange(provider_->onResult, nullptr)(true);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(contexts_->app().isAsyncLoading());
}

TEST_F(AdServiceTest, AShowThatNeverAnswersTimesOutAsFailedAndALateAnswerIsIgnored) {
    Create();
    std::vector<bool> results;
    int failures = 0;
    service_->ShowRewardedVideo(
        "boost", [&results](bool r) { results.push_back(r); }, [&failures] { ++failures; });
    // Converts the timeout to frames of 1/60 s.
    const int timeoutFrames = static_cast<int>(AdService::ShowTimeoutSeconds * 60.0f);
    host_->runFrames(timeoutFrames - 2);
    EXPECT_EQ(failures, 0);
    // The check before stops two frames short and this one allows four more, so the timeout may
    // fall up to two frames on either side of the computed one.
    EXPECT_TRUE(host_->runUntil([&failures] { return failures == 1; }, 4));
    EXPECT_FALSE(contexts_->app().isAsyncLoading());
    EXPECT_EQ(OpenPopups("NoAdsPopup"), 1);

    // The provider still holds the callback of the show that timed out. Calling it must neither
    // report a result nor fail the show a second time.
    std::exchange(provider_->onResult, nullptr)(true);
    host_->runFrames(1);
    EXPECT_THAT(results, IsEmpty());
    EXPECT_EQ(failures, 1);
}

TEST_F(AdServiceTest, AnAnswerAfterTheServiceIsGoneIsDropped) {
    for (const bool fromWorker : {false, true}) {
        SCOPED_TRACE(fromWorker ? "from a worker" : "on the main thread");
        Create();
        // Shared with the callback, so the counter stays valid for as long as the answer keeps
        // that callback.
        auto completed = std::make_shared<int>(0);
        service_->ShowRewardedVideo(
            "boost", [completed](bool) { ++*completed; }, nullptr);
        auto answer = std::exchange(provider_->onResult, nullptr);
        service_.reset();  // the provider goes with it; the answer outlives both
        // The provider was destroyed with the service, so the pointer would otherwise dangle.
        provider_ = nullptr;
        if (fromWorker) {
            std::thread(answer, true).join();
        } else {
            answer(true);
        }
        // An answer from a worker may pass through the host's queue, so frames have to run before
        // its absence means anything.
        host_->runFrames(2);
        EXPECT_EQ(*completed, 0);
    }
}

TEST_F(AdServiceTest, TheOverlayRetiredByOthersDuringAShowIsNoProblem) {
    Create();
    int failures = 0;
    service_->ShowRewardedVideo("boost", nullptr, [&failures] { ++failures; });
    // Both flags are removed behind the service's back, and a frame runs so that they are really
    // gone when the failure arrives. The service must then end the show without finding what it
    // set up.
    contexts_->app().isAsyncLoading(false);  // e.g. closed by its cancel button
    contexts_->app().showingAdEntity()->isDestroyed(true);
    host_->runFrames(1);
    std::exchange(provider_->onFailed, nullptr)();
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(contexts_->app().isAsyncLoading());
    EXPECT_FALSE(contexts_->app().isShowingAd());
    EXPECT_EQ(OpenPopups("NoAdsPopup"), 1);
    ClosePopups("NoAdsPopup");  // the popup goes before anything else happens
    host_->runFrames(1);
    EXPECT_EQ(OpenPopups("NoAdsPopup"), 0);
}

// ---------------------------------------------------------------------------------- readiness

struct ReadinessCase {
    const char* name;
    std::optional<engine::AdvertisingIdentifier::Mode> mode;  // none: unsupported
    // Left empty where readiness needs nothing beyond the back end's start.
    std::function<void(engine::Host&)> answer;                // after the back end is ready
    std::string id;
};

TEST_F(AdServiceTest, ReadinessWaitsForTheAdvertisingIdAndTheBackEnd) {
    using Mode = engine::AdvertisingIdentifier::Mode;
    // Readiness needs both the back end and an outcome for the advertising id, which may be an
    // answer, no support at all or a timeout. An answer counts after the following frame, whether
    // it came from the main thread or a worker. The last case runs two frames past the timeout to
    // be clear of rounding.
    const ReadinessCase cases[] = {
        {"unsupported", std::nullopt, nullptr, ""},
        {"answered at once", Mode::AnswerAtOnce, nullptr, "ad-7"},
        {"answered late", Mode::Hold,
         [](engine::Host& host) {
             host.runFrames(30);
             engine::AdvertisingIdentifier::Answer();
             host.runFrames(1);
         },
         "ad-7"},
        {"answered from a worker", Mode::Hold,
         [](engine::Host& host) {
             std::thread([] { engine::AdvertisingIdentifier::Answer(); }).join();
             host.runFrames(1);
         },
         "ad-7"},
        {"never answered", Mode::Hold,
         [](engine::Host& host) {
             host.runFrames(static_cast<int>(AdService::AdvertisingIdTimeoutSeconds * 60.0f) + 2);
         },
         ""},
    };
    for (const ReadinessCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The identifier keeps its mode and answer in static state, so the previous case would
        // carry over. A case without a mode relies on what the reset leaves.
        engine::AdvertisingIdentifier::Reset();
        if (c.mode) {
            engine::AdvertisingIdentifier::SetMode(*c.mode);
            engine::AdvertisingIdentifier::SetAnswer("ad-7", true);
        }
        Create();
        EXPECT_TRUE(Pending()) << "the back end has not started";
        // The back end starts once this flag is set and a frame has run.
        contexts_->app().isContinueWithGdprConsent(true);
        host_->runFrames(1);
        if (c.answer) {
            EXPECT_TRUE(Pending()) << "the advertising id has not come";
            c.answer(*host_);
        }
        EXPECT_FALSE(Pending());
        EXPECT_EQ(service_->AdvertisingId(), c.id);
    }
}

TEST_F(AdServiceTest, TheBackEndGetsTheAdvertisingConsent) {
    struct Case {
        std::optional<GdprStatus> advertising;
        const char* call;
    };
    // Being outside the rules counts as consent just as opting in does. Having no decision is
    // treated like a refusal.
    for (const Case& c :
         {Case{GdprStatus::NotAffected, "SetConsent True"}, Case{GdprStatus::OptIn, "SetConsent True"},
          Case{GdprStatus::OptOut, "SetConsent False"}, Case{std::nullopt, "SetConsent False"}}) {
        Create();
        if (c.advertising) {
            contexts_->app().ReplaceGdprAdvertising(*c.advertising);
        }
        contexts_->app().isContinueWithGdprConsent(true);
        host_->runFrames(1);
        EXPECT_THAT(provider_->calls, ElementsAre(c.call));
    }
}

// The opt-out popup changes the decision during the run; the started back end follows it at once.
TEST_F(AdServiceTest, TheStartedBackEndFollowsALaterAdvertisingDecision) {
    Create();
    // Storing the decision is not the whole signal: an entity marked as updated announces it, and
    // the frame lets the service react.
    const auto decide = [this](GdprStatus advertising) {
        contexts_->app().ReplaceGdprAdvertising(advertising);
        contexts_->app().CreateEntity()->isGdprConsentUpdated(true);
        host_->runFrames(1);
    };
    decide(GdprStatus::OptOut);
    EXPECT_THAT(provider_->calls, IsEmpty()) << "before the start the back end is told nothing";

    // Decided before the start, so it reaches the back end as the one SetConsent call and not as
    // an update.
    decide(GdprStatus::NotAffected);
    contexts_->app().isContinueWithGdprConsent(true);
    host_->runFrames(1);
    // Opting in after not being affected leaves the consent true, so nothing is sent. The first
    // opt-out sends false, the repeated one nothing, and the last opt-in true: just two updates
    // for four decisions.
    decide(GdprStatus::OptIn);
    decide(GdprStatus::OptOut);
    decide(GdprStatus::OptOut);
    decide(GdprStatus::OptIn);
    EXPECT_THAT(provider_->calls,
                ElementsAre("SetConsent True", "UpdateConsent False", "UpdateConsent True"));
}

// ------------------------------------------------------------------------ banner and pause

TEST_F(AdServiceTest, TheBannerShowsWhileAdvertsAreEnabled) {
    Create();
    // A ready game is enough for the banner to appear, with no call to ShowBanner from the test.
    contexts_->app().isGameReady(true);
    host_->runFrames(1);
    contexts_->app().areAdsDisabled(true);
    host_->runFrames(1);
    // Asked for while ads are disabled, the banner is refused with a log line and the provider
    // hears nothing. It returns by itself once ads are enabled again.
    service_->ShowBanner();
    contexts_->app().areAdsDisabled(false);
    host_->runFrames(1);
    // A pause is passed on to the provider but neither destroys the banner nor shows it anew.
    contexts_->app().isAppPaused(true);
    host_->runFrames(1);
    contexts_->app().isAppPaused(false);
    host_->runFrames(1);
    // A different theme with the same colour: the last colour call comes from the replacement
    // itself, not from a changed value.
    const auto otherTheme = ThemeWithFadeIn(0.0f);
    contexts_->config().ReplaceThemeConfig(otherTheme.get());
    host_->runFrames(1);
    EXPECT_THAT(provider_->calls,
                ElementsAre("ShowBanner", "SetBannerBackgroundColor 0.500000", "DestroyBanner", "ShowBanner",
                            "SetBannerBackgroundColor 0.500000", "OnApplicationPause True",
                            "OnApplicationPause False", "SetBannerBackgroundColor 0.500000"));
    EXPECT_THAT(TakeServiceLines(),
                ElementsAre("ShowBanner", "OnAnyAdsDisabled", "DestroyBanner",
                            "ShowBanner - Ignore because ads are disabled", "OnAnyAdsDisabledRemoved",
                            "ShowBanner", "OnAnyAppPaused", "OnAnyAppPausedRemoved"));
}

}  // namespace
}  // namespace tessera::testing
