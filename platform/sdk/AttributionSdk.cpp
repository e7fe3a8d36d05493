/*
 * Records the attribution calls and supplies a device id some time after Start. Start logs its
 * configuration, notifies the optional log delegate and then requests the kDeviceId answer, whose
 * success copies deviceId_ into adid_. Adid reads that field under the same mutex, as the answer
 * can arrive on another thread.
 */
#include "platform/sdk/AttributionSdk.h"

#include <fmt/core.h>

namespace sdk {
namespace {

constexpr std::string_view kLogger = "sdk.Attribution";

}  // namespace

std::string_view ToString(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "Production" : "Sandbox";
}

AttributionSdk::AttributionSdk(std::string deviceId) : StandIn(kLogger), deviceId_(std::move(deviceId)) {}

AttributionSdk& AttributionSdk::Shared() {
    return SharedStandIn<AttributionSdk>({{kDeviceId, AnswerPolicy::After(1.0f)}});
}

void AttributionSdk::Start(const AttributionConfig& config) {
    std::vector<Value> arguments;
    // Wrapped as a Secret so that the debug log line hides it; the numbers of appSecret below are
    // wrapped for the same reason.
    arguments.emplace_back(Secret{config.appToken});
    arguments.emplace_back(std::string(ToString(config.environment)));
    arguments.emplace_back(config.allowSuppressLogLevel);
    arguments.emplace_back(config.delayStartSeconds);
    arguments.emplace_back(static_cast<std::int32_t>(config.logLevel));
    // Each number becomes its own argument, so a Start call is recorded with ten: the five above
    // and these five.
    for (const std::int64_t number : config.appSecret) {
        arguments.emplace_back(Secret{number});
    }
    log_.Record("Start", std::move(arguments));
    // The delegate is optional and runs on the caller's thread before the device id is requested.
    if (config.logDelegate) {
        config.logDelegate(fmt::format("Started in the {} environment, delayed by {} s",
                                       ToString(config.environment), config.delayStartSeconds));
    }
    answers_.Answer(std::string(kDeviceId), [this](Outcome outcome) {
        // A failure changes nothing, so an id obtained by an earlier start stays.
        if (!outcome.failed()) {
            const std::lock_guard guard(lock_);
            adid_ = deviceId_;
        }
    });
}

void AttributionSdk::SetEnabled(bool enabled) {
    log_.Record("SetEnabled", {enabled});
    const std::lock_guard guard(lock_);
    enabled_ = enabled;
}

bool AttributionSdk::IsEnabled() const {
    const std::lock_guard guard(lock_);
    return enabled_;
}

void AttributionSdk::DisableThirdPartySharing() { log_.Record("DisableThirdPartySharing"); }

void AttributionSdk::AddSessionCallbackParameter(const std::string& key, const std::string& value) {
    log_.Record("AddSessionCallbackParameter", {key, value});
}

void AttributionSdk::SendFirstPackages() { log_.Record("SendFirstPackages"); }

void AttributionSdk::TrackEvent(const AttributionEvent& event) {
    Parameters parameters;
    // Parameters keep the order in which they were added, and repeated keys are all recorded.
    for (const auto& [key, value] : event.callbackParameters) {
        parameters.push_back({key, value});
    }
    log_.Record("TrackEvent", {event.token, std::move(parameters)});
}

std::string AttributionSdk::Adid() const {
    const std::lock_guard guard(lock_);
    return adid_;
}

}  // namespace sdk
