#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ecs/Contexts.h"
#include "platform/log/Logging.h"
#include "services/ads/IAdProvider.h"

namespace tessera {

// An ad back end without any SDK: always ready, initialized as soon as it has the consent; an
// advert "plays" for ShowSeconds of real time and is always watched to the end. A rewarded video
// makes RewardedVideoAvailable false for RewardedReloadSeconds.
class DebugAdProvider final : public IAdProvider {
  public:
    static constexpr float ShowSeconds = 1.0f;
    static constexpr float RewardedReloadSeconds = 3.0f;

    // Sets RewardedVideoAvailable.
    explicit DebugAdProvider(Contexts& contexts);

    InitializedEvent& OnInitialized() override { return _onInitialized; }
    void SetConsent(bool consent) override;
    void UpdateConsent(bool consent) override;
    void PreloadAds() override;
    void ShowBanner() override;
    void SetBannerBackgroundColor(math::Color color) override;
    void DestroyBanner() override;
    bool IsInterstitialReady() override { return true; }
    void ShowInterstitial(const std::string& trigger, ResultCallback onComplete) override;
    bool IsRewardedVideoReady() override { return true; }
    void ShowRewardedVideo(const std::string& trigger, ResultCallback onRewardedVideo,
                           FailedCallback onRewardedVideoFailed) override;
    void OnApplicationPause(bool pauseStatus) override;

  private:
    // After `seconds` of real time on the running host, or at once without one.
    void After(float seconds, std::function<void()> action);

    const logging::Logger& _logger;
    Contexts& _contexts;
    InitializedEvent _onInitialized;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // pending adverts end with it
};

}  // namespace tessera
