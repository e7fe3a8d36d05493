/*
 * Runs the app-analytics start-up as a chain of callbacks: dependency check, consent switches,
 * then an optional remote configuration fetch. Each SDK answer passes through a hand-off, so
 * OnDependencies and OnFetched run on the main thread, where they touch _app and the contexts.
 * Each branch of the chain ends in FinishStartUp, and the time-out started in StartUp covers the
 * whole chain, fetch included.
 */
#include "services/startup/InitFirebaseSystem.h"

#include <array>
#include <map>
#include <string>
#include <utility>

#include "app/config/IAppConfig.h"
#include "app/config/IGameConfig.h"
#include "app/config/IRemoteConfig.h"
#include "app/config/IServiceConfig.h"
#include "app/config/IViewConfig.h"
#include "platform/log/Printable.h"

namespace tessera {
namespace {

std::string_view Text(bool value) { return value ? "True" : "False"; }

// The configuration's remote side, when it has one.
template <class Config>
IRemoteConfig* RemoteSide(Config* config) {
    // Gives null for a null configuration as well as for one that does not implement
    // IRemoteConfig.
    return dynamic_cast<IRemoteConfig*>(config);
}

}  // namespace

InitFirebaseSystem::InitFirebaseSystem(Contexts& contexts, engine::Host& host, sdk::AppAnalyticsSdk& sdk,
                                       RemoteConfigValue& remoteConfig)
    : OutsideStartUpSystem(contexts, host, "tessera.InitFirebaseSystem"),
      _sdk(sdk),
      _remoteConfig(remoteConfig) {}

void InitFirebaseSystem::StartUp() {
    _logger.Info("Initialize Firebase");
    const bool consent = HasAnalyticsConsent(_contexts.app());
    _sdk.CheckAndFixDependencies([handOff = AwaitAnswers(), this, consent](sdk::DependencyStatus status) {
        handOff([this, status, consent] { OnDependencies(status, consent); });
    });
}

void InitFirebaseSystem::OnDependencies(sdk::DependencyStatus status, bool consent) {
    if (status != sdk::DependencyStatus::Available) {
        _logger.Error("Could not resolve all Firebase dependencies: {}", sdk::ToString(status));
        // An empty _app tells callers of App() that there is no usable instance.
        _app.reset();
        FinishStartUp();
        return;
    }
    _logger.Debug("Firebase initialized");
    _app = _sdk.DefaultInstance();
    InitializeAnalytics(consent);
    InitializeCrashlytics(consent);
    InitializeRemoteConfigAsync();
}

void InitFirebaseSystem::InitializeAnalytics(bool consent) { _sdk.SetAnalyticsCollectionEnabled(consent); }

void InitFirebaseSystem::InitializeCrashlytics(bool consent) { _sdk.SetCrashCollectionEnabled(consent); }

void InitFirebaseSystem::InitializeRemoteConfigAsync() {
    if (!_contexts.config().gameConfig().value->UseRemoteConfig()) {
        FinishStartUp();
        return;
    }
    _sdk.SetRemoteConfigSettings(false);
    // The default is set before the fetch, so that UpdateConfigs has a value to read even when
    // nothing was fetched.
    _sdk.SetRemoteConfigDefaults({{std::string(RemoteConfigValue::kKey), _remoteConfig.DefaultText()}});
    // The outcome is ignored: a failed fetch must not hold up the start-up, and OnFetched has
    // already refreshed the configurations by then.
    FetchConfigs(sdk::AppAnalyticsSdk::kDefaultCacheExpirationSeconds,
                 [this](bool /*success*/) { FinishStartUp(); });
}

void InitFirebaseSystem::FetchConfigs(double cacheExpirationSeconds, FetchCompletion onComplete) {
    // Uses HandOff rather than AwaitAnswers, so a call from outside the start-up does not start
    // another time-out. The callback owns onComplete and copies it into the handed-off action, so
    // it outlives this call.
    _sdk.FetchAsync(cacheExpirationSeconds, [handOff = HandOff(), this, onComplete = std::move(onComplete)](
                                                const sdk::FetchResult& result) {
        handOff([this, result, onComplete] { OnFetched(result, onComplete); });
    });
}

void InitFirebaseSystem::OnFetched(const sdk::FetchResult& result, const FetchCompletion& onComplete) {
    if (result.failed) {
        _logger.Warn("Could not fetch remote config: {}", logging::Printable(result.error));
    } else {
        _logger.Info("Fetched remote config: {}", Text(_sdk.ActivateFetched()));
    }
    // Runs after a failure too, since the SDK then still has its last activated or default value.
    UpdateConfigs();
    if (onComplete) {
        onComplete(!result.failed);
    }
}

void InitFirebaseSystem::UpdateConfigs() {
    // The shared value must be replaced before the loop, because the configurations re-read it
    // there.
    _remoteConfig.Activate(_sdk.RemoteValue(std::string(RemoteConfigValue::kKey)));
    ConfigContext& config = _contexts.config();
    const std::array<IRemoteConfig*, 4> configs{
        config.hasAppConfig() ? RemoteSide(config.appConfig().value) : nullptr,
        config.hasGameConfig() ? RemoteSide(config.gameConfig().value) : nullptr,
        config.hasViewConfig() ? RemoteSide(config.viewConfig().value) : nullptr,
        config.hasServiceConfig() ? RemoteSide(config.serviceConfig().value) : nullptr,
    };
    for (IRemoteConfig* remote : configs) {
        if (remote != nullptr) {
            remote->ActivateFetched();
        }
    }
}

}  // namespace tessera
