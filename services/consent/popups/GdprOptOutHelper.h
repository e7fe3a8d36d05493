#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "app/services/web/WebRequestHelper.h"
#include "ecs/Contexts.h"
#include "platform/http/Client.h"

namespace tessera {

// Builds and sends the player's data-access and data-deletion requests: a form POST of the app's
// identity with the e-mail address and the advertising identifier. Personal data goes only over
// https to the host (and port) that the configuration asset names for the endpoint, whatever a
// remote value says; any other endpoint is refused and logged. Every request ends within the
// options' time-out, which counts as a failure. Neither the e-mail nor the identifier is logged.
class GdprOptOutHelper {
  public:
    using Form = WebRequestHelper::Form;
    using OnComplete = std::function<void(bool success)>;

    GdprOptOutHelper() = delete;

    // The time-outs of the requests.
    static inline http::Options RequestOptions = [] {
        http::Options options;
        options.connectTimeout = std::chrono::seconds(10);
        options.totalTimeout = std::chrono::seconds(20);
        return options;
    }();

    // "appId" (the app's package identifier) and "platform" ("Android").
    static Form CreateDefaultForm();
    static void SendAccessDataRequest(Contexts& contexts, const std::string& email,
                                      const std::string& advertisingId, OnComplete onComplete);
    static void SendDeleteDataRequest(Contexts& contexts, const std::string& email,
                                      const std::string& advertisingId, OnComplete onComplete);

    // An address with something before an "@", something after it and then a dot followed by
    // ASCII letters to its end, on one line, at most MaxEmailLength bytes.
    static bool IsValidEmail(std::string_view email);
    static constexpr std::size_t MaxEmailLength = 254;

    // Whether personal data may be posted to `url`: https, to the host and port of `assetUrl`,
    // itself an https URL.
    static bool IsTrustedEndpoint(const std::string& url, const std::string& assetUrl);

  private:
    static void Send(std::string_view request, const std::string& url, const std::string& assetUrl,
                     const std::string& email, const std::string& advertisingId, OnComplete onComplete);
};

}  // namespace tessera
