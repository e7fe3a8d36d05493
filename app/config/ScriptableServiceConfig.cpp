/*
 * Builds the service settings from an asset and from secrets handed in separately. The constructor
 * stores the secrets, then makes one Read call for each asset member. The overloads here extend
 * Read to the enums, which go by name, and to XpromoEntry, which is read field by field.
 */
#include "app/config/ScriptableServiceConfig.h"

#include <utility>

namespace tessera {

// The asset gives the level by name, so renumbering the enum does not affect it. A new enumerator
// needs a row here before an asset can use it.
static void Read(const AssetValue& value, AdjustLogLevel& member) {
    ReadName(value, member,
             {{"Verbose", AdjustLogLevel::Verbose},
              {"Debug", AdjustLogLevel::Debug},
              {"Info", AdjustLogLevel::Info},
              {"Warn", AdjustLogLevel::Warn},
              {"Error", AdjustLogLevel::Error},
              {"Assert", AdjustLogLevel::Assert},
              {"Suppress", AdjustLogLevel::Suppress}});
}

static void Read(const AssetValue& value, BannerPosition& member) {
    ReadName(value, member, {{"Top", BannerPosition::Top}, {"Bottom", BannerPosition::Bottom}});
}

static void Read(const AssetValue& value, AdBackEnd& member) {
    ReadName(value, member, {{"Debug", AdBackEnd::Debug}, {"Max", AdBackEnd::Max}});
}

// Covers the element type of the XpromoEntries list; a field added to XpromoEntry has to be read
// here too.
static void Read(const AssetValue& value, XpromoEntry& member) {
    Read(value["Name"], member.Name);
    Read(value["AppStoreAppId"], member.AppStoreAppId);
    Read(value["GooglePlayAppId"], member.GooglePlayAppId);
    Read(value["AndroidTracker"], member.AndroidTracker);
    Read(value["iOSTracker"], member.iOSTracker);
    Read(value["VideoClip"], member.VideoClip);
    Read(value["NonEuOnly"], member.NonEuOnly);
}

// The secrets are taken by value and moved in, and none of the reads below touches them.
ScriptableServiceConfig::ScriptableServiceConfig(const AssetValue& asset, ServiceSecrets secrets)
    : secrets_(std::move(secrets)) {
    Read(asset["AdjustLogLevel"], _adjustLogLevel);
    Read(asset["AdjustAdClicked"], _adjustAdClicked);
    Read(asset["AdjustLevelComplete"], _adjustLevelComplete);
    Read(asset["AdjustNotificationOpen"], _adjustNotificationOpen);
    Read(asset["AdjustDeeplinkOpen"], _adjustDeeplinkOpen);
    Read(asset["IosAppId"], _iosAppId);
    // Key, enum and method share a name here; the type of the member selects the overload.
    Read(asset["BannerPosition"], _bannerPosition);
    Read(asset["AdBackEnd"], _adBackEnd);
    Read(asset["AndroidBannerAdUnitId"], _androidBannerAdUnitId);
    Read(asset["AndroidInterstitialAdUnitId"], _androidInterstitialAdUnitId);
    Read(asset["AndroidRewardedAdUnitId"], _androidRewardedAdUnitId);
    Read(asset["IosBannerAdUnitId"], _iosBannerAdUnitId);
    Read(asset["IosInterstitialAdUnitId"], _iosInterstitialAdUnitId);
    Read(asset["IosRewardedAdUnitId"], _iosRewardedAdUnitId);
    Read(asset["XpromoEntries"], _xpromoEntries);
}

}  // namespace tessera
