/*
 * Loads the app settings from an asset and later replaces one of them with a remote value. The
 * constructor uses the asset alone. ActivateFetched parses the text remote_ holds at that moment,
 * so the fetched text has to be activated there first.
 */
#include "app/config/ScriptableAppConfig.h"

#include "app/config/RemoteValueReader.h"
#include "platform/engine/Console.h"

namespace tessera {

ScriptableAppConfig::ScriptableAppConfig(const AssetValue& asset, const RemoteConfigValue& remote,
                                         engine::Console& console)
    : remote_(remote), console_(console) {
    Read(asset["TargetFrameRate"], _targetFrameRate);
    Read(asset["LoggingHost"], _loggingHost);
    Read(asset["LoggingPort"], _loggingPort);
    Read(asset["UseReachability"], _useReachability);
    Read(asset["ReachabilityHost"], _reachabilityHost);
    Read(asset["ReachabilityOnlineInterval"], _reachabilityOnlineInterval);
    Read(asset["ReachabilityOfflineInterval"], _reachabilityOfflineInterval);
}

void ScriptableAppConfig::ActivateFetched() {
    const RemoteValueReader remote(remote_.Text(),
                                   [this](const std::string& line) { console_.LogError(line); });
    // Without the key, the console line reads: useReachability the key "App.UseReachability" is
    // missing.
    remote.Read("App.UseReachability", "useReachability ", _useReachability);
}

}  // namespace tessera
