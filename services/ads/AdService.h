#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "ecs/Contexts.h"
#include "ecs/events/app/AppListeners.h"
#include "ecs/events/config/ConfigListeners.h"
#include "platform/engine/Task.h"
#include "platform/log/Logging.h"
#include "platform/math/Vector.h"
#include "services/ads/IAdProvider.h"

namespace tessera {

class MainThreadDispatcher;

// The one way the game asks for adverts. Paces interstitials (AdFreeSeconds between two, shown
// anyway after AdFreeSkips skipped requests, FirstAdFreeSeconds in the first session, never while
// blocked), runs every show behind the loading overlay (AsyncLoading with Cancelable and
// AsyncLoadingFadeIn, and ShowingAd, up for the whole show), hands the back end's answers to the
// main-thread dispatcher, opens the game popup "NoAdsPopup" when a rewarded video cannot be
// shown, and keeps the banner while adverts are enabled. Once started, the back end follows every
// later change of the advertising consent (GdprConsentUpdated). It stays a pending initialization
// until the advertising identifier has been answered and the back end has reported itself
// initialized.
//
// One show runs at a time: a show asked for meanwhile completes at once without reward. A show
// whose back end does not answer within ShowTimeoutSeconds of foreground time ends as failed, and
// a later answer is ignored. The advertising identifier is awaited at most
// AdvertisingIdTimeoutSeconds; it then stays empty. Main thread only, except the back end's
// answers.
class AdService final : public IAnyContinueWithGdprConsentListener,
                        public IAnyGdprConsentUpdatedListener,
                        public IAnyAppInitializedListener,
                        public IAnyAppPausedListener,
                        public IAnyAppPausedRemovedListener,
                        public IAnyAdsDisabledListener,
                        public IAnyAdsDisabledRemovedListener,
                        public IAnyGameReadyListener,
                        public IAnyThemeConfigListener {
  public:
    // Set at start-up.
    static inline std::unique_ptr<AdService> Instance;

    static constexpr std::string_view NoAdsPopup = "NoAdsPopup";
    static constexpr float AdvertisingIdTimeoutSeconds = 5.0f;
    static constexpr float ShowTimeoutSeconds = 90.0f;

    using CompleteCallback = std::function<void()>;
    using RewardCallback = std::function<void(bool rewarded)>;

    // Registers the pending initialization, listens for the App and theme events and asks the
    // engine for the advertising identifier.
    AdService(Contexts& contexts, std::unique_ptr<IAdProvider> adProvider);
    // Answers still on their way are dropped. Its listener entities stay as long as the contexts,
    // so no event may be raised once the service is gone.
    ~AdService() override;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // Empty until answered, and when the device has none.
    const std::string& AdvertisingId() const { return _advertisingId; }

    // A paced interstitial; onComplete (may be empty) is called exactly once in every outcome.
    void ShowInterstitial(const std::string& trigger, CompleteCallback onComplete);
    // An interstitial without the pacing rules; it still needs adverts enabled and ready.
    void ForceShowInterstitial(const std::string& trigger, CompleteCallback onComplete);
    // Exactly one of the two (each may be empty) is called: onRewardedVideo with whether the
    // reward was earned, or onRewardedVideoFailed when no video could be shown.
    void ShowRewardedVideo(const std::string& trigger, RewardCallback onRewardedVideo,
                           CompleteCallback onRewardedVideoFailed);

    // Interstitials stay blocked while any blocker is set; blockers count by identity.
    void Block(const void* blocker);
    void Unblock(const void* blocker);

    void ShowBanner();
    void DestroyBanner();
    void SetBannerBackgroundColor(math::Color color);

    void OnAnyContinueWithGdprConsent(AppEntity* entity) override;
    void OnAnyGdprConsentUpdated(AppEntity* entity) override;
    void OnAnyAppInitialized(AppEntity* entity) override;
    void OnAnyAppPaused(AppEntity* entity) override;
    void OnAnyAppPausedRemoved(AppEntity* entity) override;
    void OnAnyAdsDisabled(AppEntity* entity) override;
    void OnAnyAdsDisabledRemoved(AppEntity* entity) override;
    void OnAnyGameReady(AppEntity* entity) override;
    void OnAnyThemeConfig(ConfigEntity* entity, IThemeConfig* value) override;

  private:
    // How a show ended: the back end's true or false, or no advert at all (failure or time-out).
    enum class Outcome { Watched, NotWatched, Failed };
    using Answer = std::function<void(Outcome)>;
    class AnswerRelay;
    struct RunningShow {
        std::uint64_t id = 0;
        std::function<void(Outcome)> finish;
    };

    bool HasAdvertisingConsent() const;
    void RequestAdvertisingIdentifier();
    void OnAdvertisingIdentifier(const std::string& advertisingId);
    void OnAdProviderInitialized();
    void CheckInitialized();

    bool ShouldShowInterstitial();
    // Neither another show running (logged with `what`) nor ShouldShowInterstitial false.
    bool MayShowInterstitial(std::string_view what);
    bool RefuseWhileShowing(std::string_view what);
    void InterstitialShow(const std::string& trigger, CompleteCallback onComplete);
    void InterstitialForceShow(const std::string& trigger, CompleteCallback onComplete);
    void RewardedVideoShow(const std::string& trigger, RewardCallback onRewardedVideo,
                           CompleteCallback onRewardedVideoFailed);
    void RewardedVideoFail(const CompleteCallback& onRewardedVideoFailed);
    void OnRewardedVideo(bool success, const RewardCallback& onRewardedVideo);
    void OnRewardedVideoFailed(const CompleteCallback& onRewardedVideoFailed);
    std::function<void(const Answer&)> AskForInterstitial(const std::string& trigger);
    void RestartPacing();
    void OpenNoAdsPopup();

    // Overlay up, then `ask` the back end once it has faded in, with an answer that ends the show.
    void RunShow(std::function<void(const Answer&)> ask, std::function<void(Outcome)> finish);
    void Finish(std::uint64_t show, Outcome outcome);
    void TransitionTo(std::function<void()> action);
    void SetLoadingAd();
    void SetLoadingAdComplete();

    // Every frame until `done` holds; `expire` once `seconds` of foreground time have passed first.
    engine::Task WaitAtMost(float seconds, std::function<bool()> done, std::function<void()> expire);

    const logging::Logger& _logger;
    Contexts& _contexts;
    std::unique_ptr<IAdProvider> _adProvider;
    std::set<const void*> _adBlockers;
    std::string _advertisingId;
    std::optional<bool> _consent;  // what the back end was told, once it has started
    bool _didSetAdvertisingId = false;
    bool _didInitializeAdProvider = false;
    std::optional<RunningShow> _show;
    std::uint64_t _lastShow = 0;
    std::shared_ptr<AnswerRelay> _relay;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // tasks and queued answers end with it
};

}  // namespace tessera
