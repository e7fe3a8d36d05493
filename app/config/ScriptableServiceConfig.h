/*
 * Joins two sources behind IServiceConfig: the secrets, handed in whole, and the members filled
 * from the asset. Each getter returns from one or the other, so callers need not know where a
 * value comes from. Nothing changes after construction, and the returned references hold for as
 * long as the object lives.
 */
#pragma once

#include "app/config/AssetValue.h"
#include "app/config/IServiceConfig.h"
#include "app/config/ServiceSecrets.h"

namespace tessera {

// The service configuration: the asset's identifiers and tokens, and the secrets kept outside it.
class ScriptableServiceConfig final : public IServiceConfig {
  public:
    // The object keeps its own secrets, so the caller's need not outlive it. The asset is not
    // kept.
    ScriptableServiceConfig(const AssetValue& asset, ServiceSecrets secrets);

    const std::string& AdjustAppToken() const override { return secrets_.AdjustAppToken; }
    std::int64_t AdjustSecretId() const override { return secrets_.AdjustSecretId; }
    std::int64_t AdjustSecretInfo1() const override { return secrets_.AdjustSecretInfo1; }
    std::int64_t AdjustSecretInfo2() const override { return secrets_.AdjustSecretInfo2; }
    std::int64_t AdjustSecretInfo3() const override { return secrets_.AdjustSecretInfo3; }
    std::int64_t AdjustSecretInfo4() const override { return secrets_.AdjustSecretInfo4; }
    // The type is qualified because inside the class the plain name means this method, which hides
    // the enum. BannerPosition and AdBackEnd need the same.
    tessera::AdjustLogLevel AdjustLogLevel() const override { return _adjustLogLevel; }
    const std::string& AdjustAdClicked() const override { return _adjustAdClicked; }
    const std::string& AdjustLevelComplete() const override { return _adjustLevelComplete; }
    const std::string& AdjustNotificationOpen() const override { return _adjustNotificationOpen; }
    const std::string& AdjustDeeplinkOpen() const override { return _adjustDeeplinkOpen; }
    const std::string& IosAppId() const override { return _iosAppId; }
    // From the secrets, although the getters around it return asset values.
    const std::string& MaxSdkKey() const override { return secrets_.MaxSdkKey; }
    tessera::BannerPosition BannerPosition() const override { return _bannerPosition; }
    tessera::AdBackEnd AdBackEnd() const override { return _adBackEnd; }
    // Android and iOS ids have separate getters; choosing between them is left to the caller.
    const std::string& AndroidBannerAdUnitId() const override { return _androidBannerAdUnitId; }
    const std::string& AndroidInterstitialAdUnitId() const override { return _androidInterstitialAdUnitId; }
    const std::string& AndroidRewardedAdUnitId() const override { return _androidRewardedAdUnitId; }
    const std::string& IosBannerAdUnitId() const override { return _iosBannerAdUnitId; }
    const std::string& IosInterstitialAdUnitId() const override { return _iosInterstitialAdUnitId; }
    const std::string& IosRewardedAdUnitId() const override { return _iosRewardedAdUnitId; }
    const std::vector<XpromoEntry>& XpromoEntries() const override { return _xpromoEntries; }

  private:
    // Kept as one struct: a further secret needs a getter above but no read in the constructor.
    ServiceSecrets secrets_;
    // An enum member without an initializer would be indeterminate until the constructor reads it.
    tessera::AdjustLogLevel _adjustLogLevel = tessera::AdjustLogLevel::Info;
    std::string _adjustAdClicked;
    std::string _adjustLevelComplete;
    std::string _adjustNotificationOpen;
    std::string _adjustDeeplinkOpen;
    std::string _iosAppId;
    tessera::BannerPosition _bannerPosition = tessera::BannerPosition::Bottom;
    tessera::AdBackEnd _adBackEnd = tessera::AdBackEnd::Debug;
    std::string _androidBannerAdUnitId;
    std::string _androidInterstitialAdUnitId;
    std::string _androidRewardedAdUnitId;
    std::string _iosBannerAdUnitId;
    std::string _iosInterstitialAdUnitId;
    std::string _iosRewardedAdUnitId;
    std::vector<XpromoEntry> _xpromoEntries;
};

}  // namespace tessera
