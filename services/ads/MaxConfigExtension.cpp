/*
 * Passes on the configuration's references to its Android ad unit ids without copying them;
 * MaxAdProvider stores its own copies.
 */
#include "services/ads/MaxConfigExtension.h"

namespace tessera::MaxConfigExtension {

const std::string& BannerAdUnitId(const IServiceConfig& config) { return config.AndroidBannerAdUnitId(); }

const std::string& InterstitialAdUnitId(const IServiceConfig& config) {
    return config.AndroidInterstitialAdUnitId();
}

const std::string& RewardedAdUnitId(const IServiceConfig& config) { return config.AndroidRewardedAdUnitId(); }

}  // namespace tessera::MaxConfigExtension
