#pragma once

#include <functional>
#include <optional>

#include "app/config/RemoteConfigValue.h"
#include "ecs/Contexts.h"
#include "platform/sdk/AppAnalyticsSdk.h"
#include "services/startup/OutsideStartUpSystem.h"

namespace tessera {

// Starts the app-analytics SDK suite: once its dependency check has come back (on any thread, taken
// on the main thread), analytics and crash collection follow the analytics consent and, when the
// game configuration enables it, the remote configuration is fetched with the text resource
// "RemoteConfig" as the default of "config". The start-up finishes after the fetch, once the
// configurations have read the remote value, or at once when the dependencies are missing or
// remote configuration is off.
class InitFirebaseSystem final : public OutsideStartUpSystem {
  public:
    // Told whether the fetch did not fail.
    using FetchCompletion = std::function<void(bool success)>;

    InitFirebaseSystem(Contexts& contexts, engine::Host& host, sdk::AppAnalyticsSdk& sdk,
                       RemoteConfigValue& remoteConfig);

    // Fetches the remote configuration; on the main thread, once the fetch is over, the fetched
    // values are activated (unless it failed, which is logged as a warning), the configurations
    // re-read "config" and onComplete (when given) is called.
    void FetchConfigs(double cacheExpirationSeconds, FetchCompletion onComplete = {});
    // "config" becomes the SDK's value (the last activated, else the default), and every
    // configuration that takes remote values re-reads it: app, game, view, service.
    void UpdateConfigs();

    // The SDK's default app instance once its dependencies are available.
    const std::optional<sdk::AnalyticsApp>& App() const { return _app; }

  protected:
    void StartUp() override;

  private:
    void OnDependencies(sdk::DependencyStatus status, bool consent);
    void InitializeAnalytics(bool consent);
    void InitializeCrashlytics(bool consent);
    void InitializeRemoteConfigAsync();
    void OnFetched(const sdk::FetchResult& result, const FetchCompletion& onComplete);

    sdk::AppAnalyticsSdk& _sdk;
    RemoteConfigValue& _remoteConfig;
    std::optional<sdk::AnalyticsApp> _app;
};

}  // namespace tessera
