#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/log/Logging.h"
#include "platform/sdk/AdMediationSdk.h"
#include "services/ads/IAdProvider.h"

namespace tessera {

// The production ad back end over the ad-mediation SDK: it starts the SDK once the advertising
// consent is known (the privacy flags set before the SDK initializes), keeps one interstitial
// and one rewarded video loaded, shows the banner at the configured edge and tracks displays,
// clicks, completions and failures. A failed load or display is loaded again after a delay that
// ignores the time scale: RetryDelaySeconds, doubled after each further failure in a row up to
// MaxRetryDelaySeconds, and back to the first after a successful load. The SDK's events may come
// on any thread; they are handled on the main thread, through the main-thread dispatcher.
class MaxAdProvider final : public IAdProvider {
  public:
    static constexpr float RetryDelaySeconds = 3.0f;
    static constexpr float MaxRetryDelaySeconds = 60.0f;

    // Reads the ad unit ids from the service configuration.
    MaxAdProvider(Contexts& contexts, sdk::AdMediationSdk& sdk);
    MaxAdProvider(const MaxAdProvider&) = delete;
    MaxAdProvider& operator=(const MaxAdProvider&) = delete;

    InitializedEvent& OnInitialized() override { return _onInitialized; }
    void SetConsent(bool consent) override;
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
    // The wait before the next reload of one kind of advert; reset by a successful load.
    struct Retries {
        float delay = RetryDelaySeconds;
        float NextDelay();
    };

    void Initialize();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void RetryLater(Retries& retries, void (MaxAdProvider::*load)());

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
    bool _consent = false;
    std::string _bannerAdUnitId;
    bool _bannerShown = false;
    std::string _interstitialAdUnitId;
    std::string _interstitialTrigger;
    ResultCallback _onInterstitialComplete;
    Retries _interstitialRetries;
    std::string _rewardedAdUnitId;
    std::string _rewardedVideoTrigger;
    ResultCallback _onRewardedVideo;
    FailedCallback _onRewardedVideoFailed;
    bool _receivedReward = false;
    Retries _rewardedRetries;
    std::vector<sdk::Subscription> _subscriptions;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // handed-over events and reloads end with it
};

}  // namespace tessera
