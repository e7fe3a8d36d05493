/*
 * Takes the ad SDK from the consent to a cycle of load, show and reload. SetConsent starts the
 * SDK; its report or a timeout leads to Initialize, which subscribes to the ad events and raises
 * OnInitialized, after which PreloadAds can begin the loads. A closed advert is reloaded at once,
 * a failed one through RetryLater. A started show leaves its trigger and callbacks in members,
 * where the SDK's events find them to track and to answer the caller. Subscribe and OnMainThread
 * carry events to the main thread; _lifetime cuts off delayed work when the provider is gone.
 */
#include "services/ads/MaxAdProvider.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "app/config/IServiceConfig.h"
#include "app/services/dispatch/MainThreadDispatcher.h"
#include "platform/engine/Host.h"
#include "services/ads/MaxConfigExtension.h"
#include "services/ads/RealtimeDelay.h"
#include "services/tracking/TrackingService.h"

namespace tessera {
namespace {

std::string_view Text(bool value) { return value ? "True" : "False"; }

// Skips the call when no tracking service exists, so adverts work without tracking.
template <class Call>
void Track(Call call) {
    if (TrackingService::Instance != nullptr) {
        call(*TrackingService::Instance);
    }
}

}  // namespace

// The service configuration must already be set in the contexts. Each slot gets its ad unit and
// its own load method, which lets StartLoad and RetryLater serve both kinds of advert.
MaxAdProvider::MaxAdProvider(Contexts& contexts, sdk::AdMediationSdk& sdk)
    : _logger(logging::GetLogger("tessera.MaxAdProvider")), _contexts(contexts), _sdk(sdk) {
    const IServiceConfig& config = *_contexts.config().serviceConfig().value;
    _bannerAdUnitId = MaxConfigExtension::BannerAdUnitId(config);
    _interstitial.adUnitId = MaxConfigExtension::InterstitialAdUnitId(config);
    _interstitial.load = &MaxAdProvider::LoadInterstitial;
    _rewarded.adUnitId = MaxConfigExtension::RewardedAdUnitId(config);
    _rewarded.load = &MaxAdProvider::LoadRewardedAd;
}

void MaxAdProvider::SetConsent(bool consent) {
    // Looked up once, here on the main thread: the SDK's events may come on any thread.
    AppContext& app = _contexts.app();
    _dispatcher.reset();
    if (app.hasMainThreadDispatcher()) {
        _dispatcher = app.mainThreadDispatcher().Value;
    }
    // The privacy flags must be known to the SDK before it initializes.
    _sdk.SetIsAgeRestrictedUser(false);
    PassConsent(consent);
    // Subscribed before InitializeSdk, so that the SDK's report cannot be missed.
    Subscribe(_sdk.OnSdkInitialized, [this](const sdk::SdkConfiguration&) { Initialize(); });
    _sdk.SetSdkKey(_contexts.config().serviceConfig().value->MaxSdkKey());
    _sdk.InitializeSdk();
    // This timeout needs a running engine host; without one, After drops it and only the SDK's
    // event leads to Initialize.
    After(InitializeTimeoutSeconds, [this] {
        if (!_initialized) {
            _logger.Warn("The ad SDK did not report itself initialized within {} s: going on without it",
                         InitializeTimeoutSeconds);
            Initialize();
        }
    });
}

void MaxAdProvider::UpdateConsent(bool consent) { PassConsent(consent); }

void MaxAdProvider::PassConsent(bool consent) {
    _logger.Info("MaxAdProvider has consent: {}", Text(consent));
    _sdk.SetHasUserConsent(consent);
    // Do-not-sell is the reverse of the consent: a consent of true passes false. It is left unset
    // for players the CCPA does not cover.
    if (_contexts.app().isUserAffectedByCcpa()) {
        _sdk.SetDoNotSell(!consent);
    }
}

void MaxAdProvider::Initialize() {
    // The SDK's event and the timeout can both arrive. The first one sets the flag and goes on;
    // the second returns here, so the ad events are not subscribed twice.
    if (std::exchange(_initialized, true)) {
        return;
    }
    _logger.Debug("Initialize");
    if (_contexts.app().areAdsDisabled()) {
        _logger.Debug("Initialize interstitials - Ignore because ads are disabled");
    } else {
        _logger.Debug("Initialize interstitials");
        InitializeInterstitialAds();
    }
    _logger.Debug("Initialize rewarded video");
    InitializeRewardedAds();
    // Raised last: a handler that preloads adverts at once finds the ad events already subscribed.
    _onInitialized.Raise();
}

void MaxAdProvider::InitializeInterstitialAds() {
    _logger.Debug("InitializeInterstitialAds");
    sdk::FullscreenAdEvents& events = _sdk.Interstitial;
    Subscribe(events.Loaded, [this](const std::string&) {
        _logger.Debug("OnInterstitialLoadedEvent");
        LoadAnswered(_interstitial, true);
    });
    Subscribe(events.Displayed, [this](const std::string&) {
        _logger.Debug("OnInterstitialDisplayedEvent");
        // The trigger of the last started show stays in its member, so that displays and clicks
        // can be tracked with it.
        Track([&](TrackingService& tracking) { tracking.TrackInterstitialShow(_interstitialTrigger); });
    });
    Subscribe(events.Clicked, [this](const std::string&) {
        _logger.Debug("OnInterstitialClickedEvent");
        Track([&](TrackingService& tracking) { tracking.TrackInterstitialClick(_interstitialTrigger); });
    });
    Subscribe(events.Hidden, [this](const std::string&) {
        _logger.Debug("OnInterstitialHiddenEvent");
        // The caller is answered before the reload, because a failed load also answers a waiting
        // callback, but with false.
        NotifyInterstitialComplete(true);
        LoadInterstitial();
    });
    Subscribe(events.LoadFailed,
              [this](const std::string&, std::int32_t errorCode) { OnInterstitialLoadFailed(errorCode); });
    Subscribe(events.DisplayFailed,
              [this](const std::string&, std::int32_t errorCode) { OnInterstitialDisplayFailed(errorCode); });
}

void MaxAdProvider::InitializeRewardedAds() {
    _logger.Debug("InitializeRewardedAds");
    sdk::RewardedAdEvents& events = _sdk.Rewarded;
    Subscribe(events.Loaded, [this](const std::string&) {
        _logger.Debug("OnRewardedAdLoadedEvent");
        LoadAnswered(_rewarded, true);
        _contexts.app().isRewardedVideoAvailable(true);
    });
    Subscribe(events.Displayed, [this](const std::string&) {
        _logger.Debug("OnRewardedAdDisplayedEvent");
        Track([&](TrackingService& tracking) { tracking.TrackRewardedVideoShow(_rewardedVideoTrigger); });
    });
    Subscribe(events.Clicked, [this](const std::string&) {
        _logger.Debug("OnRewardedAdClickedEvent");
        Track([&](TrackingService& tracking) { tracking.TrackRewardedVideoClick(_rewardedVideoTrigger); });
    });
    Subscribe(events.ReceivedReward, [this](const std::string&, const sdk::Reward& reward) {
        _logger.Debug("OnRewardedAdReceivedRewardEvent {}", reward.ToString());
        // The reward is only noted here. The caller hears of it when the video closes, so this
        // event has to come before the hidden one to count.
        _receivedReward = true;
    });
    Subscribe(events.Hidden, [this](const std::string&) {
        _logger.Debug("OnRewardedAdHiddenEvent");
        NotifyRewardedVideoComplete();
        LoadRewardedAd();
    });
    Subscribe(events.LoadFailed,
              [this](const std::string&, std::int32_t errorCode) { OnRewardedAdLoadFailed(errorCode); });
    Subscribe(events.DisplayFailed,
              [this](const std::string&, std::int32_t errorCode) { OnRewardedAdDisplayFailed(errorCode); });
}

// Disabled ads stop only the interstitials; the rewarded video is loaded in both cases.
void MaxAdProvider::PreloadAds() {
    if (!_contexts.app().areAdsDisabled()) {
        LoadInterstitial();
    }
    LoadRewardedAd();
}

void MaxAdProvider::LoadInterstitial() {
    _logger.Debug("LoadInterstitial");
    // The slot is marked as loading before the SDK is asked, so an answer given during that call
    // is not overwritten and later taken for a timeout.
    StartLoad(_interstitial);
    _sdk.LoadInterstitial(_interstitial.adUnitId);
}

void MaxAdProvider::LoadRewardedAd() {
    _logger.Debug("LoadRewardedAd");
    // The video counts as unavailable from the request until the Loaded event sets the flag to
    // true again.
    _contexts.app().isRewardedVideoAvailable(false);
    StartLoad(_rewarded);
    _sdk.LoadRewardedAd(_rewarded.adUnitId);
}

void MaxAdProvider::ShowBanner() {
    _bannerShown = true;
    const bool top = _contexts.config().serviceConfig().value->BannerPosition() == BannerPosition::Top;
    // Any configured position other than Top puts the banner at the bottom.
    const sdk::BannerPosition position =
        top ? sdk::BannerPosition::TopCenter : sdk::BannerPosition::BottomCenter;
    _logger.Debug("ShowBanner {}", sdk::ToString(position));
    _sdk.CreateBanner(_bannerAdUnitId, position);
    _sdk.ShowBanner(_bannerAdUnitId);
}

void MaxAdProvider::DestroyBanner() {
    _logger.Debug("DestroyBanner");
    _bannerShown = false;
    _sdk.HideBanner(_bannerAdUnitId);
    _sdk.DestroyBanner(_bannerAdUnitId);
}

void MaxAdProvider::SetBannerBackgroundColor(math::Color color) {
    // A color set while no banner is shown is dropped and not remembered, so it has to be set
    // after ShowBanner.
    if (_bannerShown) {
        _sdk.SetBannerBackgroundColor(_bannerAdUnitId, color);
    }
}

bool MaxAdProvider::IsInterstitialReady() { return _sdk.IsInterstitialReady(_interstitial.adUnitId); }

void MaxAdProvider::ShowInterstitial(const std::string& trigger, ResultCallback onComplete) {
    // A refused show answers at once and leaves the stored trigger and callback of an earlier show
    // untouched.
    if (!IsInterstitialReady()) {
        _logger.Debug("ShowInterstitial - not loaded yet");
        if (onComplete) {
            onComplete(false);
        }
        return;
    }
    _logger.Debug("ShowInterstitial");
    _interstitialTrigger = trigger;
    // Stored before the SDK is called, because the events of this show read the trigger and take
    // the callback.
    _onInterstitialComplete = std::move(onComplete);
    _sdk.ShowInterstitial(_interstitial.adUnitId);
}

void MaxAdProvider::OnInterstitialLoadFailed(std::int32_t errorCode) {
    _logger.Debug("OnInterstitialLoadFailedEvent: {}", errorCode);
    // A load runs in the background: no show's placement is to blame.
    Track([&](TrackingService& tracking) { tracking.TrackInterstitialFail("", std::to_string(errorCode)); });
    // Does nothing unless a show is still waiting for its answer.
    NotifyInterstitialComplete(false);
    // Ends the wait for this load, so that its timeout does not schedule a second retry. The retry
    // delay is kept, as only a successful load resets it.
    LoadAnswered(_interstitial, false);
    RetryLater(_interstitial);
}

void MaxAdProvider::OnInterstitialDisplayFailed(std::int32_t errorCode) {
    _logger.Debug("OnInterstitialAdFailedToDisplayEvent: {}", errorCode);
    Track([&](TrackingService& tracking) {
        tracking.TrackInterstitialFail(_interstitialTrigger, std::to_string(errorCode));
    });
    NotifyInterstitialComplete(false);
    // The advert was already loaded when its display failed, so there is no load to answer, only a
    // new one to schedule.
    RetryLater(_interstitial);
}

void MaxAdProvider::NotifyInterstitialComplete(bool success) {
    // The callback is taken out before it runs. It therefore runs at most once per show, and it
    // may start the next show without its new callback being cleared afterwards.
    if (auto onComplete = std::exchange(_onInterstitialComplete, {})) {
        onComplete(success);
    }
}

bool MaxAdProvider::IsRewardedVideoReady() { return _sdk.IsRewardedAdReady(_rewarded.adUnitId); }

void MaxAdProvider::ShowRewardedVideo(const std::string& trigger, ResultCallback onRewardedVideo,
                                      FailedCallback onRewardedVideoFailed) {
    if (!IsRewardedVideoReady()) {
        _logger.Debug("ShowRewardedVideo - not loaded yet");
        if (onRewardedVideoFailed) {
            onRewardedVideoFailed();
        }
        return;
    }
    _logger.Debug("ShowRewardedVideo");
    _rewardedVideoTrigger = trigger;
    _onRewardedVideo = std::move(onRewardedVideo);
    _onRewardedVideoFailed = std::move(onRewardedVideoFailed);
    // A reward left over from an earlier video must not count for this one.
    _receivedReward = false;
    _sdk.ShowRewardedAd(_rewarded.adUnitId);
}

void MaxAdProvider::OnRewardedAdLoadFailed(std::int32_t errorCode) {
    _logger.Debug("OnRewardedAdLoadFailedEvent {}", errorCode);
    Track([&](TrackingService& tracking) { tracking.TrackRewardedVideoFail("", std::to_string(errorCode)); });
    NotifyRewardedVideoFail();
    LoadAnswered(_rewarded, false);
    RetryLater(_rewarded);
}

void MaxAdProvider::OnRewardedAdDisplayFailed(std::int32_t errorCode) {
    _logger.Debug("OnRewardedAdFailedToDisplayEvent {}", errorCode);
    Track([&](TrackingService& tracking) {
        tracking.TrackRewardedVideoFail(_rewardedVideoTrigger, std::to_string(errorCode));
    });
    NotifyRewardedVideoFail();
    RetryLater(_rewarded);
}

void MaxAdProvider::NotifyRewardedVideoComplete() {
    // Taking the flag also clears it. A video closed early still answers the caller, with false,
    // but is not tracked as completed.
    const bool rewarded = std::exchange(_receivedReward, false);
    if (rewarded) {
        Track([&](TrackingService& tracking) { tracking.TrackRewardedVideoComplete(_rewardedVideoTrigger); });
    }
    // Dropped before the success callback runs: that callback may start another show, whose
    // failure callback must survive.
    _onRewardedVideoFailed = {};
    if (auto onRewardedVideo = std::exchange(_onRewardedVideo, {})) {
        onRewardedVideo(rewarded);
    }
}

void MaxAdProvider::NotifyRewardedVideoFail() {
    // The show is over: a hidden event that may still follow calls nothing.
    _onRewardedVideo = {};
    if (auto onFailed = std::exchange(_onRewardedVideoFailed, {})) {
        onFailed();
    }
}

void MaxAdProvider::OnApplicationPause(bool) {}

void MaxAdProvider::StartLoad(AdSlot& slot) {
    slot.loading = true;
    const std::uint64_t load = ++slot.loads;
    // The slot can be captured by reference because it is a member of the provider and the delayed
    // task is bound to _lifetime.
    After(LoadTimeoutSeconds, [this, &slot, load] {
        // The count tells this load from later ones. If load 1 is answered at 10 s and load 2
        // starts at 50 s, the timer of load 1 fires at 60 s, finds loads at 2 instead of 1 and
        // does nothing; load 2 keeps its own full 60 s.
        if (slot.loading && slot.loads == load) {
            _logger.Warn("No answer to the load of {} within {} s", slot.adUnitId, LoadTimeoutSeconds);
            LoadAnswered(slot, false);
            RetryLater(slot);
        }
    });
}

// A successful load sets the delay back to 3 s; a failure leaves it for RetryLater to use and
// raise.
void MaxAdProvider::LoadAnswered(AdSlot& slot, bool loaded) {
    slot.loading = false;
    if (loaded) {
        slot.retryDelay = RetryDelaySeconds;
    }
}

void MaxAdProvider::RetryLater(AdSlot& slot) {
    // The exchange returns the current delay and stores the doubled one for the next failure.
    // Failures in a row wait 3, 6, 12, 24 and 48 s, then 60 s each time, since 96 is capped. Load
    // and display failures of a slot share this row.
    const float delay =
        std::exchange(slot.retryDelay, std::min(slot.retryDelay * 2.0f, MaxRetryDelaySeconds));
    // Calls LoadInterstitial or LoadRewardedAd through the slot; either passes through StartLoad
    // again, so a retry has its own timeout.
    After(delay, [this, &slot] { (this->*slot.load)(); });
}

void MaxAdProvider::After(float seconds, std::function<void()> action) {
    engine::Host* host = engine::Host::current();
    // Without a host the action is dropped, not run at once. A dropped retry ends the slot's row
    // of reloads until something else asks for a load.
    if (host == nullptr) {
        _logger.Error("No engine host runs: a delayed step of the ad back end is dropped");
        return;
    }
    host->tasks().Start(RealtimeDelay(seconds, std::move(action)), _lifetime);
}

// Args are deduced from the event alone, since std::type_identity_t keeps the handler out of the
// deduction; that is what lets callers pass a plain lambda. The subscription is kept with the
// provider.
template <class... Args>
void MaxAdProvider::Subscribe(sdk::Event<Args...>& event,
                              std::type_identity_t<std::function<void(const Args&...)>> handler) {
    _subscriptions.push_back(event.Subscribe([this, handler = std::move(handler)](const Args&... args) {
        // The arguments are copied into a tuple, because the SDK's references may no longer be
        // valid when the main thread gets to the handler.
        OnMainThread([handler, arguments = std::make_tuple(args...)] { std::apply(handler, arguments); });
    }));
}

void MaxAdProvider::OnMainThread(std::function<void()> action) {
    // No dispatcher was found at SetConsent, so the action runs on the calling thread. A
    // dispatcher that was found but has since gone is a different case: the action is then
    // dropped.
    if (!_dispatcher) {
        action();
        return;
    }
    // Dropped once the dispatcher is gone.
    MainThreadDispatcher::Enqueue(*_dispatcher, [alive = std::weak_ptr<int>(_lifetime), action = std::move(action)] {
        // The provider may be destroyed between the hand-over and this call; the expired token
        // then keeps the action from touching it.
        if (!alive.expired()) {
            action();
        }
    });
}

}  // namespace tessera
