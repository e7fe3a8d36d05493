/*
 * Records the calls made into it and answers two requests asynchronously, the dependency check and
 * the configuration fetch. Configuration values move in stages: SetServerValue fills server_, a
 * successful fetch copies that to fetched_, ActivateFetched moves it to active_, and RemoteValue
 * looks in active_ before defaults_. One mutex guards these maps and the availability flag.
 * Completion callbacks run after it is released, so they can call back into this object.
 */
#include "platform/sdk/AppAnalyticsSdk.h"

#include <fmt/core.h>

#include <array>
#include <utility>

namespace sdk {
namespace {

constexpr std::string_view kLogger = "sdk.AppAnalytics";

// Indexed by the numeric value of DependencyStatus, so the order must match the enum. The size
// also bounds the failure codes StatusOf accepts.
constexpr std::array<std::string_view, 8> kStatusNames{
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
    "UnavailableUpdating", "UnavailableOther"};

DependencyStatus StatusOf(Outcome outcome) {
    if (!outcome.failed()) {
        return DependencyStatus::Available;
    }
    // Codes 1 to 7 convert directly, so 3 gives UnavailableMissing, while 8 or -1 gives
    // UnavailableOther.
    const bool named =
        outcome.errorCode > 0 && outcome.errorCode < static_cast<std::int32_t>(kStatusNames.size());
    return named ? static_cast<DependencyStatus>(outcome.errorCode) : DependencyStatus::UnavailableOther;
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
    // A value outside the enum makes at() throw std::out_of_range.
    return kStatusNames.at(static_cast<std::size_t>(status));
}

AppAnalyticsSdk::AppAnalyticsSdk() : StandIn(kLogger) {}

AppAnalyticsSdk& AppAnalyticsSdk::Shared() {
    return SharedStandIn<AppAnalyticsSdk>(
        {{kCheckDependencies, AnswerPolicy::After(0.2f)}, {kFetch, AnswerPolicy::After(0.5f)}});
}

void AppAnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete) {
    log_.Record("CheckAndFixDependencies");
    // Under an AtOnce or OnWorkerThread policy the callback runs before this call returns.
    answers_.Answer(std::string(kCheckDependencies),
                    [this, onComplete = std::move(onComplete)](Outcome outcome) {
                        const DependencyStatus status = StatusOf(outcome);
                        {
                            // The flag is stored before onComplete runs, so the callback can
                            // already use DefaultInstance, which takes this same mutex and needs
                            // it free. A later check that fails clears the flag again.
                            const std::lock_guard guard(lock_);
                            available_ = status == DependencyStatus::Available;
                        }
                        if (onComplete) {
                            onComplete(status);
                        }
                    });
}

std::optional<AnalyticsApp> AppAnalyticsSdk::DefaultInstance() const {
    const std::lock_guard guard(lock_);
    return available_ ? std::optional<AnalyticsApp>(AnalyticsApp{"[DEFAULT]"}) : std::nullopt;
}

void AppAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    log_.Record("SetAnalyticsCollectionEnabled", {enabled});
}

void AppAnalyticsSdk::LogEvent(const std::string& name) { log_.Record("LogEvent", {name}); }

void AppAnalyticsSdk::LogEvent(const std::string& name, const std::string& parameterName,
                               std::int32_t value) {
    log_.Record("LogEvent", {name, parameterName, value});
}

void AppAnalyticsSdk::LogEvent(const std::string& name, const std::string& parameterName,
                               const std::string& value) {
    log_.Record("LogEvent", {name, parameterName, value});
}

void AppAnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Parameters recorded;
    for (const AnalyticsParameter& parameter : parameters) {
        // The visitor turns whichever type the variant holds into a Value, so the log keeps
        // numbers and text apart.
        recorded.push_back(
            {parameter.name, std::visit([](const auto& value) { return Value(value); }, parameter.value)});
    }
    // The whole array becomes one argument after the name, whereas the single-parameter overloads
    // record the name, the parameter name and the value as three arguments.
    log_.Record("LogEvent", {name, std::move(recorded)});
}

void AppAnalyticsSdk::SetCrashCollectionEnabled(bool enabled) {
    log_.Record("SetCrashCollectionEnabled", {enabled});
}

void AppAnalyticsSdk::SetRemoteConfigSettings(bool developerMode) {
    log_.Record("SetRemoteConfigSettings", {developerMode});
}

void AppAnalyticsSdk::SetRemoteConfigDefaults(const std::map<std::string, std::string>& defaults) {
    Parameters recorded;
    for (const auto& [key, value] : defaults) {
        recorded.push_back({key, value});
    }
    log_.Record("SetRemoteConfigDefaults", {std::move(recorded)});
    const std::lock_guard guard(lock_);
    // Replaces the whole map: a key missing from the new defaults no longer has one.
    defaults_ = defaults;
}

void AppAnalyticsSdk::FetchAsync(double cacheExpirationSeconds, std::function<void(FetchResult)> onComplete) {
    // The expiration is only recorded; it does not affect when or how the fetch is answered.
    log_.Record("FetchAsync", {cacheExpirationSeconds});
    answers_.Answer(std::string(kFetch), [this, onComplete = std::move(onComplete)](Outcome outcome) {
        FetchResult result;
        if (outcome.failed()) {
            // A failure leaves fetched_ alone, so values from an earlier fetch can still be
            // activated.
            result = {true,
                      fmt::format("The remote configuration fetch failed with code {}", outcome.errorCode)};
        } else {
            const std::lock_guard guard(lock_);
            // The copy is taken when the answer is delivered, not when the fetch is requested.
            // Server values set in between are included; later ones need another fetch.
            fetched_ = server_;
        }
        if (onComplete) {
            onComplete(result);
        }
    });
}

bool AppAnalyticsSdk::ActivateFetched() {
    log_.Record("ActivateFetched");
    const std::lock_guard guard(lock_);
    if (!fetched_) {
        return false;
    }
    // Compared before the move below empties the fetched map. Fetching a=2 over an active a=1
    // returns true; fetching a=1 again returns false, though the fetch is still used up.
    const bool changed = *fetched_ != active_;
    active_ = std::move(*fetched_);
    // A moved-from optional still holds a value, so without the reset the next call would activate
    // the emptied map.
    fetched_.reset();
    return changed;
}

std::string AppAnalyticsSdk::RemoteValue(const std::string& key) const {
    const std::lock_guard guard(lock_);
    // An active key wins even when its value is empty; the default counts only when the key is
    // absent.
    if (const auto it = active_.find(key); it != active_.end()) {
        return it->second;
    }
    const auto it = defaults_.find(key);
    return it == defaults_.end() ? std::string() : it->second;
}

void AppAnalyticsSdk::SetServerValue(const std::string& key, const std::string& value) {
    const std::lock_guard guard(lock_);
    server_.insert_or_assign(key, value);
}

}  // namespace sdk
