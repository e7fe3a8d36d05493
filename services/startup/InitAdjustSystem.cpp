/*
 * Builds the attribution SDK's configuration from the service configuration, applies the consent
 * decisions and starts the SDK, all in one synchronous StartUp. No answer is awaited, so the
 * pending initialization is finished right after Start, with no time-out task.
 */
#include "services/startup/InitAdjustSystem.h"

#include "app/config/IServiceConfig.h"
#include "platform/log/Printable.h"

namespace tessera {
namespace {

constexpr sdk::AttributionEnvironment Environment = sdk::AttributionEnvironment::Production;

// The two enumerations list the same levels in the same order.
sdk::AttributionLogLevel ToSdk(AdjustLogLevel level) { return static_cast<sdk::AttributionLogLevel>(level); }

}  // namespace

InitAdjustSystem::InitAdjustSystem(Contexts& contexts, engine::Host& host, sdk::AttributionSdk& sdk)
    : OutsideStartUpSystem(contexts, host, "tessera.InitAdjustSystem"), _sdk(sdk) {}

void InitAdjustSystem::StartUp() {
    _logger.Info("Initialize Adjust");
    _logger.Info("AdjustEnvironment: {}", sdk::ToString(Environment));
    const sdk::AttributionConfig configuration = Configuration();
    AppContext& app = _contexts.app();
    // Both consent decisions are passed on before Start, so that they are in place when the SDK
    // begins. They act separately: with analytics allowed and advertising refused, the SDK is
    // enabled but partner sharing is off.
    _sdk.SetEnabled(HasAnalyticsConsent(app));
    if (!HasAdvertisingConsent(app)) {
        _sdk.DisableThirdPartySharing();
    }
    _sdk.Start(configuration);
    FinishStartUp();
}

sdk::AttributionConfig InitAdjustSystem::Configuration() const {
    const IServiceConfig& service = *_contexts.config().serviceConfig().value;
    sdk::AttributionConfig configuration;
    configuration.appToken = service.AdjustAppToken();
    configuration.environment = Environment;
    configuration.allowSuppressLogLevel = true;
    configuration.delayStartSeconds = StartDelaySeconds;
    configuration.logLevel = ToSdk(service.AdjustLogLevel());
    // The capture binds to the logger itself, so the delegate holds no pointer to this system.
    configuration.logDelegate = [&logger = _logger](std::string_view line) {
        logger.Debug(logging::Printable(line));
    };
    configuration.appSecret = {service.AdjustSecretId(), service.AdjustSecretInfo1(),
                               service.AdjustSecretInfo2(), service.AdjustSecretInfo3(),
                               service.AdjustSecretInfo4()};
    return configuration;
}

}  // namespace tessera
