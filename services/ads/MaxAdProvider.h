#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/log/Logging.h"
#include "platform/sdk/AdMediationSdk.h"
#include "services/ads/IAdProvider.h"

namespace tessera {

class MainThreadDispatcher;

// The production ad back end over the ad-mediation SDK: it starts the SDK once the advertising
// consent is known (the privacy flags set before the SDK initializes), keeps one interstitial
// and one rewarded video loaded, shows the banner at the configured edge and tracks displays,
// clicks, completions and failures. A failed load or display is loaded again after a delay that
// ignores the time scale: RetryDelaySeconds, doubled after each further failure in a row up to
// MaxRetryDelaySeconds, and back to the first after a successful load. A load that gets no answer
// within LoadTimeoutSeconds counts as failed (untracked); an SDK that does not report itself
// initialized within InitializeTimeoutSeconds is taken as initialized, so the advert service
// never waits for it for ever. The SDK's events may come on any thread; they are handled on the
// main thread, through the main-thread dispatcher.
class MaxAdProvider final : public IAdProvider {
  public:
    static constexpr float RetryDelaySeconds = 3.0f;
    static constexpr float MaxRetryDelaySeconds = 60.0f;
    static constexpr float LoadTimeoutSeconds = 60.0f;
    static constexpr float InitializeTimeoutSeconds = 10.0f;

    // Reads the ad unit ids from the service configuration.
    MaxAdProvider(Contexts& contexts, sdk::AdMediationSdk& sdk);
    MaxAdProvider(const MaxAdProvider&) = delete;
    MaxAdProvider& operator=(const MaxAdProvider&) = delete;

    InitializedEvent& OnInitialized() override { return _onInitialized; }
    void SetConsent(bool consent) override;
    void UpdateConsent(bool consent) override;
    void PreloadAds() override;
    void ShowBanner() override;
    void SetBannerBackgroundColor(math::Color color) override;
    void DestroyBanner() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial(const std::string& trigger, ResultCallback onComplete) override;
    bool IsRewardedVideoReady() override;
    void ShowRewardedVideo(const std::string& trigger, ResultCallback onRewardedVideo,
                           FailedCallback onRewardedVideoFailed) override;
    void OnApplicationPause(bool pauseStatus) override;

  private:
    using Load = void (MaxAdProvider::*)();

    // One kind of advert: its ad unit and the state of its loading.
    struct AdSlot {
        std::string adUnitId;
        Load load = nullptr;
        float retryDelay = RetryDelaySeconds;  // before the next reload; reset by a successful load
        std::uint64_t loads = 0;               // loads asked for
        bool loading = false;                  // the last load has had no answer yet
    };

    // The privacy flags of the SDK for this consent.
    void PassConsent(bool consent);
    void Initialize();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    // Records that the slot's load was asked for, and fails it when no answer comes in time.
    void StartLoad(AdSlot& slot);
    // Records the answer to the slot's load.
    void LoadAnswered(AdSlot& slot, bool loaded);
    void RetryLater(AdSlot& slot);
    void After(float seconds, std::function<void()> action);

    void OnInterstitialLoadFailed(std::int32_t errorCode);
    void OnInterstitialDisplayFailed(std::int32_t errorCode);
    void NotifyInterstitialComplete(bool success);
    void OnRewardedAdLoadFailed(std::int32_t errorCode);
    void OnRewardedAdDisplayFailed(std::int32_t errorCode);
    void NotifyRewardedVideoComplete();
    void NotifyRewardedVideoFail();

    // Subscribes the handler to the SDK event; the handler runs on the main thread.
    template <class... Args>
    void Subscribe(sdk::Event<Args...>& event,
                   std::type_identity_t<std::function<void(const Args&...)>> handler);
    void OnMainThread(std::function<void()> action);

    const logging::Logger& _logger;
    InitializedEvent _onInitialized;
    Contexts& _contexts;
    sdk::AdMediationSdk& _sdk;
    // Set with the consent; none: events are handled at once.
    std::optional<std::weak_ptr<MainThreadDispatcher>> _dispatcher;
    bool _initialized = false;
    std::string _bannerAdUnitId;
    bool _bannerShown = false;
    AdSlot _interstitial;
    std::string _interstitialTrigger;
    ResultCallback _onInterstitialComplete;
    AdSlot _rewarded;
    std::string _rewardedVideoTrigger;
    ResultCallback _onRewardedVideo;
    FailedCallback _onRewardedVideoFailed;
    bool _receivedReward = false;
    std::vector<sdk::Subscription> _subscriptions;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // handed-over events and reloads end with it
};

}  // namespace tessera
