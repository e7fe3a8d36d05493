#pragma once

#include <string>

#include "services/ads/AdService.h"

namespace tessera {

class UiButtonBase;

// Advert shows started from a button: the button stays non-interactable until the show has ended,
// so that it cannot start a second one. A button destroyed meanwhile is left alone.
class AdServiceUiButtonExtension {
  public:
    AdServiceUiButtonExtension() = delete;

    // onComplete (may be empty) once the interstitial has ended, in every outcome.
    static void ShowInterstitial(UiButtonBase& button, const std::string& trigger,
                                 AdService::CompleteCallback onComplete);
    // onReward only when the reward was earned; onRewardedVideoFailed (may be empty) when no
    // video could be shown.
    static void ShowRewardedVideo(UiButtonBase& button, const std::string& trigger,
                                  AdService::CompleteCallback onReward,
                                  AdService::CompleteCallback onRewardedVideoFailed);
};

}  // namespace tessera
