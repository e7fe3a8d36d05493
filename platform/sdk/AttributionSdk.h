#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdk/StandIn.h"

namespace sdk {

enum class AttributionEnvironment { Sandbox, Production };
std::string_view ToString(AttributionEnvironment environment);

enum class AttributionLogLevel : std::int32_t { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AttributionConfig {
    std::string appToken;  // secret
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    float delayStartSeconds = 0.0f;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    // Receives the SDK's own log lines.
    std::function<void(std::string_view line)> logDelegate;
    std::array<std::int64_t, 5> appSecret{};  // secret: an id and four numbers
};

struct AttributionEvent {
    explicit AttributionEvent(std::string eventToken) : token(std::move(eventToken)) {}
    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }

    std::string token;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
};

// Stand-in of the attribution SDK. Its device id is empty until the answer kDeviceId, requested
// when the SDK starts, has come (a failure leaves it empty). Its log lines name no secret.
class AttributionSdk final : public StandIn {
  public:
    static constexpr std::string_view kDeviceId = "DeviceId";

    // Every answer held; the device id, once answered, is deviceId.
    explicit AttributionSdk(std::string deviceId = "headless-device-id");

    // The process-wide instance the headless game uses: the device id is known 1 s after the start.
    static AttributionSdk& Shared();

    void Start(const AttributionConfig& config);
    void SetEnabled(bool enabled);
    void DisableThirdPartySharing();
    void AddSessionCallbackParameter(const std::string& key, const std::string& value);
    void SendFirstPackages();
    void TrackEvent(const AttributionEvent& event);
    // Empty until known.
    std::string Adid() const;

  private:
    const std::string deviceId_;
    mutable std::mutex lock_;
    std::string adid_;
};

}  // namespace sdk
