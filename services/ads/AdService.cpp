/*
 * Decides when an advert may run, drives one show at a time from loading overlay to callback, and
 * keeps start-up pending until the advertising identifier and the provider are both settled. A
 * request that passes its checks reaches RunShow, which stores the ending under a fresh id, raises
 * the overlay and asks the provider after the fade. The answer travels through the relay to the
 * main thread, where Finish compares ids, clears the running show and then runs its ending. A
 * time-out task races that answer, and the first to arrive wins. Pacing state lives in the App
 * context, and paced requests read what OnAnyAppInitialized first writes there.
 */
#include "services/ads/AdService.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "app/config/IGameConfig.h"
#include "app/config/IThemeConfig.h"
#include "app/scenes/PendingInitializations.h"
#include "app/services/dispatch/MainThreadDispatcher.h"
#include "app/services/time/TimeService.h"
#include "app/views/ViewGameContextExtension.h"
#include "platform/engine/AdvertisingIdentifier.h"
#include "platform/engine/Host.h"
#include "services/ads/RealtimeDelay.h"

namespace tessera {
namespace {

// A frame longer than this counts only this much towards a time-out: the app was paused.
constexpr float MaxCountedFrameSeconds = 0.25f;

std::string_view Text(bool value) { return value ? "True" : "False"; }

// Calls the callback when there is one.
void Call(const std::function<void()>& callback) {
    // Calling an empty std::function throws std::bad_function_call, and callers may pass none.
    if (callback) {
        callback();
    }
}

}  // namespace

// Carries the back end's answers, from any thread, to the main-thread dispatcher. It outlives the
// service for answers still on their way, which it then drops.
class AdService::AnswerRelay {
  public:
    void SetDispatcher(std::weak_ptr<MainThreadDispatcher> dispatcher) {
        const std::lock_guard lock(_lock);
        _dispatcher = std::move(dispatcher);
    }
    // False when there is no dispatcher any more. Enqueues outside the lock: on the main thread the
    // action runs at once and may start the next show.
    bool Post(MainThreadDispatcher::Action action) {
        std::weak_ptr<MainThreadDispatcher> dispatcher;
        {
            const std::lock_guard lock(_lock);
            dispatcher = _dispatcher;
        }
        return MainThreadDispatcher::Enqueue(dispatcher, std::move(action));
    }

  private:
    std::mutex _lock;
    // Weak, so an answer still held by the provider does not keep the dispatcher alive. Empty
    // until the first show and again once the service is destroyed.
    std::weak_ptr<MainThreadDispatcher> _dispatcher;
};

AdService::AdService(Contexts& contexts, std::unique_ptr<IAdProvider> adProvider)
    : _logger(logging::GetLogger("tessera.AdService")),
      _contexts(contexts),
      _adProvider(std::move(adProvider)),
      _relay(std::make_shared<AnswerRelay>()) {
    // Registered before anything below can lead to CheckInitialized; the identifier may be settled
    // within this constructor.
    PendingInitializations::Register(_contexts.app(), this);
    // Subscribed before consent is given, because a provider may raise this from inside
    // SetConsent, as DebugAdProvider does.
    _adProvider->OnInitialized().Subscribe([this] { OnAdProviderInitialized(); });

    AppEntity* appListener = _contexts.app().CreateEntity();
    appListener->AddAnyContinueWithGdprConsentListener(this);
    appListener->AddAnyGdprConsentUpdatedListener(this);
    appListener->AddAnyAppInitializedListener(this);
    appListener->AddAnyAppPausedListener(this);
    appListener->AddAnyAppPausedRemovedListener(this);
    appListener->AddAnyAdsDisabledListener(this);
    appListener->AddAnyAdsDisabledRemovedListener(this);
    appListener->AddAnyGameReadyListener(this);
    ConfigEntity* configListener = _contexts.config().CreateEntity();
    configListener->AddAnyThemeConfigListener(this);

    RequestAdvertisingIdentifier();
}

// Answers posted from now on find no dispatcher. Those already queued are stopped by the expired
// _lifetime instead.
AdService::~AdService() { _relay->SetDispatcher({}); }

// ---------------------------------------------------------------------------------- readiness

void AdService::RequestAdvertisingIdentifier() {
    struct Received {
        std::mutex lock;
        std::optional<std::string> id;
    };
    // Shared by the engine's callback and the waiting task. The callback writes only here and does
    // not touch the service, so it may come from another thread or after the service has gone.
    auto received = std::make_shared<Received>();
    const bool supported = engine::AdvertisingIdentifier::RequestAsync(
        [received](const std::string& advertisingId, bool /*trackingEnabled*/,
                   const std::string& /*errorMsg*/) {
            const std::lock_guard lock(received->lock);
            received->id = advertisingId;
        });
    if (!supported) {
        // An empty identifier counts as an answer, so start-up does not wait for one that cannot
        // come.
        OnAdvertisingIdentifier("");
        return;
    }
    // Serves as the condition of the wait: hands over an identifier that has arrived, and returns
    // false while there is none, so the task looks again next frame.
    auto take = [this, received] {
        const std::lock_guard lock(received->lock);
        if (received->id) {
            OnAdvertisingIdentifier(*received->id);
        }
        return _didSetAdvertisingId;
    };
    engine::Host* host = engine::Host::current();
    if (host == nullptr) {
        // Without a host there are no frames to wait through, so this looks just once: an
        // identifier delivered during RequestAsync is used, otherwise it stays empty.
        if (!take()) {
            _logger.Error("No engine host runs: the advertising identifier is not awaited");
            OnAdvertisingIdentifier("");
        }
        return;
    }
    host->tasks().Start(WaitAtMost(AdvertisingIdTimeoutSeconds, std::move(take),
                                   [this] {
                                       _logger.Warn("The advertising identifier did not come within {} s",
                                                    AdvertisingIdTimeoutSeconds);
                                       // The wait ends here, so an identifier that arrives later
                                       // is written to `received` and not read.
                                       OnAdvertisingIdentifier("");
                                   }),
                        _lifetime);
}

void AdService::OnAdvertisingIdentifier(const std::string& advertisingId) {
    _advertisingId = advertisingId;
    _didSetAdvertisingId = true;
    CheckInitialized();
}

void AdService::OnAdProviderInitialized() {
    _didInitializeAdProvider = true;
    CheckInitialized();
}

void AdService::CheckInitialized() {
    // The two answers may come in either order. Each one calls this, and the earlier call does
    // nothing.
    if (_didSetAdvertisingId && _didInitializeAdProvider) {
        PendingInitializations::Finish(_contexts.app(), this);
    }
}

bool AdService::HasAdvertisingConsent() const {
    AppContext& app = _contexts.app();
    // A missing status means no consent, while a status other than OptOut counts as consent.
    return app.hasGdprAdvertising() && app.gdprAdvertising().Value != GdprStatus::OptOut;
}

void AdService::OnAnyContinueWithGdprConsent(AppEntity* /*entity*/) {
    // Filling _consent is what lets OnAnyGdprConsentUpdated pass changes on from here.
    _consent = HasAdvertisingConsent();
    _adProvider->SetConsent(*_consent);
}

void AdService::OnAnyGdprConsentUpdated(AppEntity* /*entity*/) {
    // Updates before the continue event are ignored, since that event reads the current status
    // itself. When the values differ, flipping the stored one gives the new one, and an unchanged
    // consent is not sent again.
    if (_consent && *_consent != HasAdvertisingConsent()) {
        _consent = !*_consent;
        _adProvider->UpdateConsent(*_consent);
    }
}

// ------------------------------------------------------------------------------------- pacing

void AdService::OnAnyAppInitialized(AppEntity* /*entity*/) {
    _logger.Debug("OnAnyAppInitialized");
    AppContext& app = _contexts.app();
    const IGameConfig& config = *_contexts.config().gameConfig().value;
    const datetime::DateTime now = TimeService::Instance->UtcNow();
    // The extra wait is added by placing the last interstitial in the future. With
    // FirstAdFreeSeconds 300 and AdFreeSeconds 120 it lies 180 s ahead, so 120 s have elapsed
    // after 300 s. With 60 and 120 the difference of -60 is raised to 0 and the usual 120 s apply.
    // The subtraction is done in 64 bits so that it cannot overflow.
    const std::int64_t firstSessionExtra =
        std::max<std::int64_t>(0, std::int64_t{config.FirstAdFreeSeconds()} - config.AdFreeSeconds());
    app.ReplaceLastInterstitial(
        app.isFirstSession() ? now + datetime::TimeSpan::FromSeconds(firstSessionExtra) : now);
    app.ReplaceSkippedInterstitial(0);
    _adProvider->PreloadAds();
}

bool AdService::ShouldShowInterstitial() {
    // Blockers are part of the pacing in InterstitialShow and are not looked at here, so
    // ForceShowInterstitial does not depend on them.
    return !_contexts.app().areAdsDisabled() && _adProvider->IsInterstitialReady();
}

bool AdService::MayShowInterstitial(std::string_view what) {
    return !RefuseWhileShowing(what) && ShouldShowInterstitial();
}

bool AdService::RefuseWhileShowing(std::string_view what) {
    if (!_show) {
        return false;
    }
    _logger.Debug("{} - another advert is showing", what);
    return true;
}

void AdService::ShowInterstitial(const std::string& trigger, CompleteCallback onComplete) {
    // A request refused here completes at once and does not raise the skip count; only
    // InterstitialShow counts skips.
    if (!MayShowInterstitial("ShowInterstitial")) {
        Call(onComplete);
        return;
    }
    InterstitialShow(trigger, std::move(onComplete));
}

void AdService::InterstitialShow(const std::string& trigger, CompleteCallback onComplete) {
    AppContext& app = _contexts.app();
    const IGameConfig& config = *_contexts.config().gameConfig().value;
    const double elapsed = (TimeService::Instance->UtcNow() - app.lastInterstitial().Value).TotalSeconds();
    const std::int32_t skipped = app.skippedInterstitial().Value;
    // Either enough time or enough skips will do, but a blocker overrules both. With AdFreeSkips
    // 3, three early requests raise the count from 0 to 3 and the fourth is shown. Requests made
    // while blocked count too, so the first one after unblocking may be shown early.
    const bool show =
        (elapsed >= config.AdFreeSeconds() || skipped >= config.AdFreeSkips()) && !app.areAdsBlocked();
    if (!show) {
        _logger.Debug("ShowInterstitial - skip {}", skipped);
        // Stays at the maximum, because adding one there would be signed overflow.
        app.ReplaceSkippedInterstitial(skipped == INT32_MAX ? skipped : skipped + 1);
        Call(onComplete);
        return;
    }
    _logger.Debug("ShowInterstitial");
    RunShow(AskForInterstitial(trigger), [this, onComplete = std::move(onComplete)](Outcome outcome) {
        _logger.Debug("ShowInterstitial - onComplete");
        // An interstitial that failed or was not watched leaves time and skip count as they were,
        // so the next request can try again without a new wait.
        if (outcome == Outcome::Watched) {
            RestartPacing();
        }
        // The overlay goes down before the callback runs: the callback may start another show,
        // whose overlay would otherwise be taken down here.
        SetLoadingAdComplete();
        Call(onComplete);
    });
}

void AdService::ForceShowInterstitial(const std::string& trigger, CompleteCallback onComplete) {
    if (!MayShowInterstitial("ForceShowInterstitial")) {
        Call(onComplete);
        return;
    }
    InterstitialForceShow(trigger, std::move(onComplete));
}

void AdService::InterstitialForceShow(const std::string& trigger, CompleteCallback onComplete) {
    _logger.Debug("ForceShowInterstitial");
    // The outcome is not used: a forced interstitial leaves the pacing untouched, even when
    // watched.
    RunShow(AskForInterstitial(trigger), [this, onComplete = std::move(onComplete)](Outcome /*outcome*/) {
        _logger.Debug("Interstitial - onComplete");
        SetLoadingAdComplete();
        Call(onComplete);
    });
}

std::function<void(const AdService::Answer&)> AdService::AskForInterstitial(const std::string& trigger) {
    // Runs only after the fade-in, so the trigger is captured by value; the caller's string may be
    // gone by then.
    return [this, trigger](const Answer& answer) {
        _logger.Info("Interstitial shown for \"{}\"", trigger);
        _adProvider->ShowInterstitial(
            trigger, [answer](bool shown) { answer(shown ? Outcome::Watched : Outcome::NotWatched); });
    };
}

void AdService::RestartPacing() {
    // Also reached from a rewarded video that was watched, which therefore puts off the next paced
    // interstitial as well.
    _contexts.app().ReplaceLastInterstitial(TimeService::Instance->UtcNow());
    _contexts.app().ReplaceSkippedInterstitial(0);
}

// ----------------------------------------------------------------------------- rewarded videos

void AdService::ShowRewardedVideo(const std::string& trigger, RewardCallback onRewardedVideo,
                                  CompleteCallback onRewardedVideoFailed) {
    // A running show is reported as "no reward" rather than as a failure, so no popup opens during
    // the advert.
    if (RefuseWhileShowing("ShowRewardedVideo")) {
        if (onRewardedVideo) {
            onRewardedVideo(false);
        }
        return;
    }
    // Only readiness is asked for: disabled or blocked adverts do not stop a rewarded video. No
    // overlay is up yet, so the failure path has none to take down.
    if (!_adProvider->IsRewardedVideoReady()) {
        RewardedVideoFail(onRewardedVideoFailed);
        return;
    }
    RewardedVideoShow(trigger, std::move(onRewardedVideo), std::move(onRewardedVideoFailed));
}

void AdService::RewardedVideoFail(const CompleteCallback& onRewardedVideoFailed) {
    _logger.Debug("ShowRewardedVideo - not ready");
    OpenNoAdsPopup();
    Call(onRewardedVideoFailed);
}

void AdService::RewardedVideoShow(const std::string& trigger, RewardCallback onRewardedVideo,
                                  CompleteCallback onRewardedVideoFailed) {
    _logger.Debug("ShowRewardedVideo");
    RunShow(
        [this, trigger](const Answer& answer) {
            _logger.Info("Rewarded video shown for \"{}\"", trigger);
            _adProvider->ShowRewardedVideo(
                trigger,
                [answer](bool rewarded) { answer(rewarded ? Outcome::Watched : Outcome::NotWatched); },
                [answer] { answer(Outcome::Failed); });
        },
        [this, onRewardedVideo = std::move(onRewardedVideo),
         onRewardedVideoFailed = std::move(onRewardedVideoFailed)](Outcome outcome) {
            // Failed covers both the provider's failure callback and the time-out. A video that
            // was shown but not rewarded goes the other way and opens no popup.
            if (outcome == Outcome::Failed) {
                OnRewardedVideoFailed(onRewardedVideoFailed);
            } else {
                OnRewardedVideo(outcome == Outcome::Watched, onRewardedVideo);
            }
        });
}

void AdService::OnRewardedVideo(bool success, const RewardCallback& onRewardedVideo) {
    _logger.Debug("OnRewardedVideo - {}", Text(success));
    if (success) {
        RestartPacing();
    }
    SetLoadingAdComplete();
    if (onRewardedVideo) {
        onRewardedVideo(success);
    }
}

void AdService::OnRewardedVideoFailed(const CompleteCallback& onRewardedVideoFailed) {
    _logger.Debug("ShowRewardedVideo - fail");
    SetLoadingAdComplete();
    OpenNoAdsPopup();
    Call(onRewardedVideoFailed);
}

void AdService::OpenNoAdsPopup() {
    try {
        ViewGameContextExtension::CreateGamePopup(_contexts.game(), std::string(NoAdsPopup), false);
    } catch (const std::logic_error& error) {
        _logger.Error("The popup {} cannot open: {}", NoAdsPopup, error.what());
    }
}

// ---------------------------------------------------------------------------------- the show

void AdService::RunShow(std::function<void(const Answer&)> ask, std::function<void(Outcome)> finish) {
    // Ids start at 1 and are not reused, so an answer to an old show cannot end a newer one.
    const std::uint64_t id = ++_lastShow;
    // Replaces whatever is stored, so callers must have ruled out a running show first; otherwise
    // that show's ending would be lost.
    _show = RunningShow{id, std::move(finish)};
    AppContext& app = _contexts.app();
    // Looked up anew for each show. Without a dispatcher answers are dropped, and the show ends
    // through its time-out.
    _relay->SetDispatcher(app.hasMainThreadDispatcher() ? app.mainThreadDispatcher().Value
                                                       : std::weak_ptr<MainThreadDispatcher>());
    SetLoadingAd();

    // Holds the relay itself, because the provider may call this on any thread and after the
    // service is gone. `this` is used only in the posted action, once the lifetime has been
    // checked on the main thread, where the service is also destroyed.
    const Answer answer = [relay = _relay, lifetime = std::weak_ptr<int>(_lifetime), this,
                           id](Outcome outcome) {
        const bool posted = relay->Post([lifetime, this, id, outcome] {
            if (!lifetime.expired()) {
                Finish(id, outcome);
            }
        });
        if (!posted) {
            // Fetches the logger by name, since the service and its _logger may no longer exist.
            logging::GetLogger("tessera.AdService")
                .Error(
                    "An advert's answer is dropped: there is no main-thread dispatcher or no advert service");
        }
    };
    if (engine::Host* host = engine::Host::current()) {
        // Started before the transition, so the fade-in counts towards the limit. The wait also
        // stops when the id has changed: if the ending of show 7 starts show 8, the task of 7 sees
        // 8 and leaves it alone.
        host->tasks().Start(WaitAtMost(
                                ShowTimeoutSeconds, [this, id] { return !_show || _show->id != id; },
                                [this, id] {
                                    _logger.Warn("The advert did not answer within {} s", ShowTimeoutSeconds);
                                    Finish(id, Outcome::Failed);
                                }),
                            _lifetime);
    } else {
        _logger.Error("No engine host runs: the advert show has no time-out");
    }
    // Comes last, because without a fade the provider is asked at once and its answer may end the
    // show before this call returns.
    TransitionTo([this, id, ask = std::move(ask), answer] {
        // The show may have ended during the fade; the provider is then not asked at all.
        if (_show && _show->id == id) {
            ask(answer);
        }
    });
}

void AdService::Finish(std::uint64_t show, Outcome outcome) {
    // Time-out and answer both end up here, so the second of them, or a repeated answer, finds no
    // show or another id.
    if (!_show || _show->id != show) {
        _logger.Debug("A late answer of an advert that has ended is ignored");
        return;
    }
    // A rewarded video watched to the end is rewarded.
    _logger.Info("Advert closed: {}", outcome == Outcome::Watched      ? "watched"
                                      : outcome == Outcome::NotWatched ? "not watched"
                                                                       : "failed");
    // Moved out and cleared before the call, because the ending may start the next show. With
    // _show still set that request would be refused.
    auto finish = std::move(_show->finish);
    _show.reset();
    finish(outcome);
}

void AdService::TransitionTo(std::function<void()> action) {
    const float fadeIn =
        _contexts.config().hasThemeConfig() ? _contexts.config().theme()->AsyncLoadingFadeInDuration() : 0.0f;
    engine::Host* host = engine::Host::current();
    // With no theme, no fade or no host the action runs before this method returns.
    if (fadeIn > 0.0f && host != nullptr) {
        host->tasks().Start(RealtimeDelay(fadeIn, std::move(action)), _lifetime);
    } else {
        action();
    }
}

void AdService::SetLoadingAd() {
    AppContext& app = _contexts.app();
    app.isAsyncLoading(true);
    AppEntity* overlay = app.asyncLoadingEntity();
    overlay->isCancelable(true);
    overlay->isAsyncLoadingFadeIn(true);
    if (AppEntity* showingAd = app.showingAdEntity()) {
        showingAd->isDestroyed(false);  // retired by a show that ended in this frame
    } else {
        app.isShowingAd(true);
    }
}

void AdService::SetLoadingAdComplete() {
    AppContext& app = _contexts.app();
    app.isAsyncLoading(false);
    if (AppEntity* showingAd = app.showingAdEntity()) {
        // Only marked here; SetLoadingAd takes the mark back when the next show starts while the
        // entity still exists.
        showingAd->isDestroyed(true);
    }
}

engine::Task AdService::WaitAtMost(float seconds, std::function<bool()> done, std::function<void()> expire) {
    // Needs a running host, which both callers check before starting the task.
    const engine::Time& time = engine::Host::current()->time();
    float waited = 0.0f;
    // The condition is tested before the time, so an answer that arrives in the last frame still
    // wins.
    while (!done()) {
        if (waited >= seconds) {
            expire();
            co_return;
        }
        co_await engine::NextFrame{};
        // A 20 s gap after a pause adds only 0.25 s, so the 90 s limit of a show takes at least
        // 360 frames to reach.
        waited += std::min(time.unscaledDeltaTime(), MaxCountedFrameSeconds);
    }
}

// ------------------------------------------------------------------------------------ blockers

void AdService::Block(const void* blocker) {
    // A set, so blocking twice with the same pointer counts once and a single Unblock lifts it.
    // The pointer serves only as an identity and is not dereferenced.
    _adBlockers.insert(blocker);
    _contexts.app().areAdsBlocked(true);
}

void AdService::Unblock(const void* blocker) {
    _adBlockers.erase(blocker);
    // The flag falls only with the last blocker; with A and B set, removing A keeps interstitials
    // blocked.
    if (_adBlockers.empty()) {
        _contexts.app().areAdsBlocked(false);
    }
}

// -------------------------------------------------------------------------------------- banner

void AdService::ShowBanner() {
    if (_contexts.app().areAdsDisabled()) {
        _logger.Debug("ShowBanner - Ignore because ads are disabled");
        return;
    }
    _logger.Debug("ShowBanner");
    _adProvider->ShowBanner();
    // A theme that is not there yet sends its colour later through OnAnyThemeConfig.
    if (_contexts.config().hasThemeConfig()) {
        _adProvider->SetBannerBackgroundColor(_contexts.config().theme()->BannerBackgroundColor());
    }
}

void AdService::DestroyBanner() {
    _logger.Debug("DestroyBanner");
    _adProvider->DestroyBanner();
}

void AdService::SetBannerBackgroundColor(math::Color color) { _adProvider->SetBannerBackgroundColor(color); }

void AdService::OnAnyGameReady(AppEntity* /*entity*/) { ShowBanner(); }

void AdService::OnAnyAdsDisabled(AppEntity* /*entity*/) {
    _logger.Debug("OnAnyAdsDisabled");
    DestroyBanner();
}

void AdService::OnAnyAdsDisabledRemoved(AppEntity* /*entity*/) {
    _logger.Debug("OnAnyAdsDisabledRemoved");
    ShowBanner();
}

void AdService::OnAnyThemeConfig(ConfigEntity* /*entity*/, IThemeConfig* value) {
    _adProvider->SetBannerBackgroundColor(value->BannerBackgroundColor());
}

// --------------------------------------------------------------------------------------- pause

void AdService::OnAnyAppPaused(AppEntity* /*entity*/) {
    _logger.Debug("OnAnyAppPaused");
    _adProvider->OnApplicationPause(true);
}

void AdService::OnAnyAppPausedRemoved(AppEntity* /*entity*/) {
    _logger.Debug("OnAnyAppPausedRemoved");
    _adProvider->OnApplicationPause(false);
}

}  // namespace tessera
