/*
 * Holds the game settings as members and hands them out through IGameConfig. The constructor takes
 * them from the asset; ActivateFetched can later change the two AB strings, the three ad-free
 * numbers and the two GDPR URLs. A caller that keeps a reference to one of those strings sees its
 * content change with the next activation.
 */
#pragma once

#include "app/config/AssetValue.h"
#include "app/config/IGameConfig.h"
#include "app/config/RemoteConfigValue.h"

namespace engine {
class Console;
}

namespace tessera {

// The game configuration asset. ActivateFetched overwrites its seven remote values from the remote
// value "config", each on its own, writing one error line to the console for each that fails.
class ScriptableGameConfig final : public IGameConfig {
  public:
    // Keeps references to remote and console, which must outlive this object; the asset is not
    // kept.
    ScriptableGameConfig(const AssetValue& asset, const RemoteConfigValue& remote, engine::Console& console);

    std::int32_t MaterialRepeatStreak() const override { return _materialRepeatStreak; }
    std::int32_t CurrencyFromLevelCompleteMin() const override { return _currencyFromLevelCompleteMin; }
    std::int32_t CurrencyFromLevelCompleteMax() const override { return _currencyFromLevelCompleteMax; }
    const std::string& ABTest() const override { return _aBTest; }
    const std::string& ABGroup() const override { return _aBGroup; }
    std::int32_t MinLevelForAds() const override { return _minLevelForAds; }
    // Returned by value, so a number fetched before ActivateFetched does not follow a later
    // change.
    std::int32_t FirstAdFreeSeconds() const override { return _firstAdFreeSeconds; }
    std::int32_t AdFreeSeconds() const override { return _adFreeSeconds; }
    std::int32_t AdFreeSkips() const override { return _adFreeSkips; }
    std::int32_t RatePopupLevelStart() const override { return _ratePopupLevelStart; }
    std::int32_t RatePopupLevelInterval() const override { return _ratePopupLevelInterval; }
    const std::string& PooledAudioSource() const override { return _pooledAudioSource; }
    const std::vector<std::string>& AssociatedDomains() const override { return _associatedDomains; }
    bool UseRemoteConfig() const override { return _useRemoteConfig; }
    // The URL in force: the asset's until a remote read succeeds. A remote null makes it empty.
    const std::string& GdprAccessDataUrl() const override { return _gdprAccessDataUrl; }
    const std::string& GdprDeleteDataUrl() const override { return _gdprDeleteDataUrl; }
    // The URL as the asset gave it, which can differ from GdprAccessDataUrl after an activation.
    const std::string& GdprAccessDataAssetUrl() const override { return _gdprAccessDataAssetUrl; }
    const std::string& GdprDeleteDataAssetUrl() const override { return _gdprDeleteDataAssetUrl; }
    math::Vector2 ReferenceResolution() const override { return _referenceResolution; }

    // Can be called repeatedly. A key that fails in a later call keeps the value from the earlier
    // one and does not fall back to the asset's.
    void ActivateFetched() override;

  private:
    const RemoteConfigValue& remote_;
    engine::Console& console_;

    std::int32_t _materialRepeatStreak = 0;
    std::int32_t _currencyFromLevelCompleteMin = 0;
    std::int32_t _currencyFromLevelCompleteMax = 0;
    std::string _aBTest;
    std::string _aBGroup;
    std::int32_t _minLevelForAds = 0;
    std::int32_t _firstAdFreeSeconds = 0;
    std::int32_t _adFreeSeconds = 0;
    std::int32_t _adFreeSkips = 0;
    std::int32_t _ratePopupLevelStart = 0;
    std::int32_t _ratePopupLevelInterval = 0;
    std::string _pooledAudioSource;
    std::vector<std::string> _associatedDomains;
    // ActivateFetched does not look at this flag, so a caller that wants it respected has to test
    // it first.
    bool _useRemoteConfig = false;
    std::string _gdprAccessDataUrl;
    std::string _gdprDeleteDataUrl;
    // Written in the constructor only, as copies of the two URLs above.
    std::string _gdprAccessDataAssetUrl;
    std::string _gdprDeleteDataAssetUrl;
    math::Vector2 _referenceResolution;
};

}  // namespace tessera
