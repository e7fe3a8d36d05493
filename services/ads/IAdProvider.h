#pragma once

#include <functional>
#include <string>

#include "platform/math/Vector.h"
#include "services/ads/InitializedEvent.h"

namespace tessera {

// An exchangeable ad back end. Its results may arrive on any thread; the advert service moves
// them to the main thread.
class IAdProvider {
  public:
    using ResultCallback = std::function<void(bool)>;
    using FailedCallback = std::function<void()>;

    virtual ~IAdProvider() = default;

    // Raised once, when the back end is ready to load adverts.
    virtual InitializedEvent& OnInitialized() = 0;
    // The advertising consent; the back end starts here.
    virtual void SetConsent(bool consent) = 0;
    // The player changed the advertising consent after the start: later requests follow it.
    virtual void UpdateConsent(bool consent) = 0;
    virtual void PreloadAds() = 0;
    virtual void ShowBanner() = 0;
    virtual void SetBannerBackgroundColor(math::Color color) = 0;
    virtual void DestroyBanner() = 0;
    virtual bool IsInterstitialReady() = 0;
    // onComplete is called once: true when the advert was shown and closed, false when it cannot
    // be shown.
    virtual void ShowInterstitial(const std::string& trigger, ResultCallback onComplete) = 0;
    virtual bool IsRewardedVideoReady() = 0;
    // Exactly one of the two is called once: onRewardedVideo with whether the reward was earned,
    // onRewardedVideoFailed when the video cannot be loaded or shown.
    virtual void ShowRewardedVideo(const std::string& trigger, ResultCallback onRewardedVideo,
                                   FailedCallback onRewardedVideoFailed) = 0;
    // True when the app was paused, false when it resumed.
    virtual void OnApplicationPause(bool pauseStatus) = 0;
};

}  // namespace tessera
