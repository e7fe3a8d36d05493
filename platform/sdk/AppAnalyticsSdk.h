#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/sdk/StandIn.h"

namespace sdk {

enum class DependencyStatus : std::int32_t {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view ToString(DependencyStatus status);

// The default app instance, once the dependencies are available.
struct AnalyticsApp {
    std::string name;
};

// A parameter of an event logged with an array of parameters.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

struct FetchResult {
    bool failed = false;
    std::string error;  // the fetch's exception text when it failed
};

// Stand-in of the app-analytics SDK suite: the dependency check, analytics events, the crash
// collection switch and remote configuration.
//
// Asynchronous answers, by request name:
//   kCheckDependencies  success: Available; failure code c: the status of value c (UnavailableOther
//                       when there is none)
//   kFetch              success: the server's values become the fetched ones; a failure code fails
//                       the fetch
class AppAnalyticsSdk final : public StandIn {
  public:
    static constexpr std::string_view kCheckDependencies = "CheckAndFixDependencies";
    static constexpr std::string_view kFetch = "Fetch";

    // The suite's standard event and parameter names.
    static constexpr std::string_view kEventViewItem = "view_item";
    static constexpr std::string_view kEventLogin = "login";
    static constexpr std::string_view kEventAddToWishlist = "add_to_wishlist";
    static constexpr std::string_view kParameterContent = "content";
    static constexpr std::string_view kParameterContentType = "content_type";
    static constexpr std::string_view kParameterCurrency = "currency";
    static constexpr std::string_view kParameterValue = "value";

    static constexpr double kDefaultCacheExpirationSeconds = 12 * 60 * 60;

    // Every answer held.
    AppAnalyticsSdk();

    // The process-wide instance the headless game uses: dependencies available after 0.2 s, a fetch
    // answered after 0.5 s with nothing new on the server.
    static AppAnalyticsSdk& Shared();

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete);
    // The default app instance; none until the dependencies are available.
    std::optional<AnalyticsApp> DefaultInstance() const;

    void SetAnalyticsCollectionEnabled(bool enabled);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameterName, std::int32_t value);
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

    void SetCrashCollectionEnabled(bool enabled);

    void SetRemoteConfigSettings(bool developerMode);
    void SetRemoteConfigDefaults(const std::map<std::string, std::string>& defaults);
    void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchResult)> onComplete);
    // Makes the fetched values active; whether any became active.
    bool ActivateFetched();
    // The active value of the key, else its default, else empty.
    std::string RemoteValue(const std::string& key) const;

    // The values the remote-configuration server holds.
    void SetServerValue(const std::string& key, const std::string& value);

  private:
    using Values = std::map<std::string, std::string>;

    mutable std::mutex lock_;
    bool available_ = false;
    Values server_;
    Values defaults_;
    std::optional<Values> fetched_;  // fetched and not activated yet
    Values active_;
};

}  // namespace sdk
