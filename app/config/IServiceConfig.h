#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/config/XpromoEntry.h"

namespace tessera {

// The attribution SDK's log levels, most verbose first.
enum class AdjustLogLevel : std::int32_t { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

enum class BannerPosition : std::int32_t { Top = 0, Bottom = 1 };

// The ad back end the advert service runs on: the ad-mediation SDK, or the debug back end that
// needs no SDK.
enum class AdBackEnd : std::int32_t { Debug, Max };

// Account identifiers, tokens and keys of the outside services. The app token, the secret and
// the ad SDK key are secrets: they never come from the repository and are never logged.
class IServiceConfig {
  public:
    virtual ~IServiceConfig() = default;

    virtual const std::string& AdjustAppToken() const = 0;
    virtual std::int64_t AdjustSecretId() const = 0;
    virtual std::int64_t AdjustSecretInfo1() const = 0;
    virtual std::int64_t AdjustSecretInfo2() const = 0;
    virtual std::int64_t AdjustSecretInfo3() const = 0;
    virtual std::int64_t AdjustSecretInfo4() const = 0;
    virtual tessera::AdjustLogLevel AdjustLogLevel() const = 0;
    virtual const std::string& AdjustAdClicked() const = 0;
    virtual const std::string& AdjustLevelComplete() const = 0;
    virtual const std::string& AdjustNotificationOpen() const = 0;
    virtual const std::string& AdjustDeeplinkOpen() const = 0;
    virtual const std::string& IosAppId() const = 0;
    virtual const std::string& MaxSdkKey() const = 0;
    virtual tessera::BannerPosition BannerPosition() const = 0;
    virtual tessera::AdBackEnd AdBackEnd() const = 0;
    virtual const std::string& AndroidBannerAdUnitId() const = 0;
    virtual const std::string& AndroidInterstitialAdUnitId() const = 0;
    virtual const std::string& AndroidRewardedAdUnitId() const = 0;
    virtual const std::string& IosBannerAdUnitId() const = 0;
    virtual const std::string& IosInterstitialAdUnitId() const = 0;
    virtual const std::string& IosRewardedAdUnitId() const = 0;
    virtual const std::vector<XpromoEntry>& XpromoEntries() const = 0;
};

}  // namespace tessera
