/*
 * Plays the ad back end for tests of the service above it. Commands are written as text to one
 * list, so their order can be compared, while the readiness queries just return public flags and
 * leave no record. A show only stores its callbacks; the test calls them later to play the
 * outcome.
 */
#pragma once

#include <string>
#include <vector>

#include "services/ads/IAdProvider.h"

namespace tessera::testing {

// An ad back end that records every call and holds each show's callbacks until the test answers.
class FakeAdProvider final : public IAdProvider {
  public:
    InitializedEvent& OnInitialized() override { return onInitialized; }
    void SetConsent(bool value) override {
        calls.push_back(value ? "SetConsent True" : "SetConsent False");
        // Raised inside the call, so handlers run before SetConsent() returns. With the flag off,
        // a test can raise onInitialized itself at a later point.
        if (initializeOnConsent) {
            onInitialized.Raise();
        }
    }
    void UpdateConsent(bool value) override {
        calls.push_back(value ? "UpdateConsent True" : "UpdateConsent False");
    }
    void PreloadAds() override { calls.push_back("PreloadAds"); }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void SetBannerBackgroundColor(math::Color color) override {
        // Only the red component is recorded, with six decimals: 0.5 gives
        // "SetBannerBackgroundColor 0.500000".
        calls.push_back("SetBannerBackgroundColor " + std::to_string(color.r));
    }
    void DestroyBanner() override { calls.push_back("DestroyBanner"); }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial(const std::string& trigger, ResultCallback onComplete) override {
        calls.push_back("ShowInterstitial " + trigger);
        // onFailed is left as it is, so it may still hold the callback of an earlier rewarded
        // video.
        onResult = std::move(onComplete);
    }
    bool IsRewardedVideoReady() override { return rewardedReady; }
    void ShowRewardedVideo(const std::string& trigger, ResultCallback onRewardedVideo,
                           FailedCallback onRewardedVideoFailed) override {
        calls.push_back("ShowRewardedVideo " + trigger);
        // Replaces the callbacks of a show that was not answered, without calling them.
        onResult = std::move(onRewardedVideo);
        onFailed = std::move(onRewardedVideoFailed);
    }
    void OnApplicationPause(bool pauseStatus) override {
        calls.push_back(pauseStatus ? "OnApplicationPause True" : "OnApplicationPause False");
    }

    bool initializeOnConsent = true;
    bool interstitialReady = true;
    bool rewardedReady = true;
    std::vector<std::string> calls;
    InitializedEvent onInitialized;
    ResultCallback onResult;  // of the show asked for last
    FailedCallback onFailed;
};

}  // namespace tessera::testing
