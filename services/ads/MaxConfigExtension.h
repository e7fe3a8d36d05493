#pragma once

#include <string>

#include "app/config/IServiceConfig.h"

namespace tessera {

// The ad unit ids of this platform (Android) in the service configuration.
namespace MaxConfigExtension {

const std::string& BannerAdUnitId(const IServiceConfig& config);
const std::string& InterstitialAdUnitId(const IServiceConfig& config);
const std::string& RewardedAdUnitId(const IServiceConfig& config);

}  // namespace MaxConfigExtension

}  // namespace tessera
