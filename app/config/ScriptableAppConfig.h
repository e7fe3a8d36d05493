/*
 * Serves the app settings from plain members and takes remote updates through IRemoteConfig.
 * UseReachability is the only getter whose result can change after construction.
 */
#pragma once

#include "app/config/AssetValue.h"
#include "app/config/IAppConfig.h"
#include "app/config/IRemoteConfig.h"
#include "app/config/RemoteConfigValue.h"

namespace engine {
class Console;
}

namespace tessera {

// The app configuration asset. UseReachability is a remote value: ActivateFetched overwrites it
// from the remote value "config", writing errors to the console.
class ScriptableAppConfig final : public IAppConfig, public IRemoteConfig {
  public:
    // The asset is used during construction only, while remote and console are kept by reference
    // and must outlive this object.
    ScriptableAppConfig(const AssetValue& asset, const RemoteConfigValue& remote, engine::Console& console);

    std::int32_t TargetFrameRate() const override { return _targetFrameRate; }
    const std::string& LoggingHost() const override { return _loggingHost; }
    std::int32_t LoggingPort() const override { return _loggingPort; }
    bool UseReachability() const override { return _useReachability; }
    const std::string& ReachabilityHost() const override { return _reachabilityHost; }
    float ReachabilityOnlineInterval() const override { return _reachabilityOnlineInterval; }
    float ReachabilityOfflineInterval() const override { return _reachabilityOfflineInterval; }

    void ActivateFetched() override;

  private:
    // Not owned. Its text is read again at each ActivateFetched, so a text activated in between is
    // picked up.
    const RemoteConfigValue& remote_;
    engine::Console& console_;

    std::int32_t _targetFrameRate = 0;
    std::string _loggingHost;
    std::int32_t _loggingPort = 0;
    // Starts with the asset's value. A failed remote read leaves what is there, be it the asset's
    // value or an earlier remote one.
    bool _useReachability = false;
    std::string _reachabilityHost;
    float _reachabilityOnlineInterval = 0.0f;
    float _reachabilityOfflineInterval = 0.0f;
};

}  // namespace tessera
