/*
 * Fills the game settings from an asset and later overwrites some of them from the remote text.
 * The constructor also sets aside the asset's two GDPR URLs, before a remote value can replace
 * them. ActivateFetched uses one reader for all its keys, so they come from the same text.
 */
#include "app/config/ScriptableGameConfig.h"

#include "app/config/RemoteValueReader.h"
#include "platform/engine/Console.h"

namespace tessera {

ScriptableGameConfig::ScriptableGameConfig(const AssetValue& asset, const RemoteConfigValue& remote,
                                           engine::Console& console)
    : remote_(remote), console_(console) {
    // The last argument is the lower bound, 1 here and for RatePopupLevelInterval.
    ReadAtLeast(asset["MaterialRepeatStreak"], _materialRepeatStreak, 1);
    Read(asset["CurrencyFromLevelCompleteMin"], _currencyFromLevelCompleteMin);
    Read(asset["CurrencyFromLevelCompleteMax"], _currencyFromLevelCompleteMax);
    Read(asset["ABTest"], _aBTest);
    Read(asset["ABGroup"], _aBGroup);
    Read(asset["MinLevelForAds"], _minLevelForAds);
    Read(asset["FirstAdFreeSeconds"], _firstAdFreeSeconds);
    Read(asset["AdFreeSeconds"], _adFreeSeconds);
    Read(asset["AdFreeSkips"], _adFreeSkips);
    Read(asset["RatePopupLevelStart"], _ratePopupLevelStart);
    ReadAtLeast(asset["RatePopupLevelInterval"], _ratePopupLevelInterval, 1);
    Read(asset["PooledAudioSource"], _pooledAudioSource);
    Read(asset["AssociatedDomains"], _associatedDomains);
    Read(asset["UseRemoteConfig"], _useRemoteConfig);
    Read(asset["GdprAccessDataUrl"], _gdprAccessDataUrl);
    Read(asset["GdprDeleteDataUrl"], _gdprDeleteDataUrl);
    // These copies must follow the two reads above, or they would be empty. ActivateFetched leaves
    // them alone.
    _gdprAccessDataAssetUrl = _gdprAccessDataUrl;
    _gdprDeleteDataAssetUrl = _gdprDeleteDataUrl;
    Read(asset["ReferenceResolution"], _referenceResolution);
}

void ScriptableGameConfig::ActivateFetched() {
    // If the text is no JSON object, each read below fails, which gives seven lines with the same
    // reason behind different prefixes.
    const RemoteValueReader remote(remote_.Text(),
                                   [this](const std::string& line) { console_.LogError(line); });
    remote.Read("Game.ABTest", "aBTest ", _aBTest);
    remote.Read("Game.ABGroup", "aBGroup ", _aBGroup);
    // The integer reads accept negative numbers too; 2.5 and "30" are refused.
    remote.Read("Game.FirstAdFreeSeconds", "firstAdFreeSeconds ", _firstAdFreeSeconds);
    remote.Read("Game.AdFreeSeconds", "adFreeSeconds ", _adFreeSeconds);
    remote.Read("Game.AdFreeSkips", "adFreeSkips ", _adFreeSkips);
    remote.Read("Game.GdprAccessDataUrl", "gdprAccessDataUrl ", _gdprAccessDataUrl);
    remote.Read("Game.GdprDeleteDataUrl", "gdprDeleteDataUrl ", _gdprDeleteDataUrl);
}

}  // namespace tessera
