/*
 * Sends the data-access and data-deletion requests and checks the address and endpoint they depend
 * on. Both public senders read their pair of URLs from the game configuration and go through Send,
 * which tests the endpoint before it builds the form. A refusal calls onComplete with false before
 * Send returns; otherwise onComplete gets the outcome of the web request.
 */
#include "services/consent/popups/GdprOptOutHelper.h"

#include <utility>

#include "app/config/IGameConfig.h"
#include "platform/engine/Host.h"
#include "platform/http/Url.h"
#include "platform/log/Logging.h"
#include "platform/log/Printable.h"

namespace tessera {
namespace {

// Compares the ranges directly, so the result does not depend on the locale and a byte outside
// ASCII is simply no letter.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

const logging::Logger& Logger() { return logging::GetLogger("tessera.GdprOptOutHelper"); }

}  // namespace

GdprOptOutHelper::Form GdprOptOutHelper::CreateDefaultForm() {
    // Without a current host, "appId" is still sent, as an empty string.
    engine::Host* host = engine::Host::current();
    return {{"appId", host != nullptr ? host->application().identifier() : std::string()},
            {"platform", "Android"}};
}

void GdprOptOutHelper::SendAccessDataRequest(Contexts& contexts, const std::string& email,
                                             const std::string& advertisingId, OnComplete onComplete) {
    const IGameConfig& config = *contexts.config().gameConfig().value;
    Send("Data access", config.GdprAccessDataUrl(), config.GdprAccessDataAssetUrl(), email, advertisingId,
         std::move(onComplete));
}

void GdprOptOutHelper::SendDeleteDataRequest(Contexts& contexts, const std::string& email,
                                             const std::string& advertisingId, OnComplete onComplete) {
    const IGameConfig& config = *contexts.config().gameConfig().value;
    Send("Data deletion", config.GdprDeleteDataUrl(), config.GdprDeleteDataAssetUrl(), email, advertisingId,
         std::move(onComplete));
}

bool GdprOptOutHelper::IsValidEmail(std::string_view email) {
    if (email.size() > MaxEmailLength || email.find_first_of("\r\n") != std::string_view::npos) {
        return false;
    }
    std::size_t letters = 0;
    while (letters < email.size() && IsAsciiLetter(email[email.size() - 1 - letters])) {
        ++letters;
    }
    // The test for letters == email.size() has to precede the index, which would otherwise wrap
    // below zero for a text made only of letters.
    if (letters == 0 || letters == email.size() || email[email.size() - 1 - letters] != '.') {
        return false;
    }
    // ".+@.+" before the dot: an "@" with at least one character on each side.
    const std::size_t dot = email.size() - 1 - letters;
    const std::size_t at = email.find('@', 1);
    return at != std::string_view::npos && at + 1 < dot;
}

bool GdprOptOutHelper::IsTrustedEndpoint(const std::string& url, const std::string& assetUrl) {
    const auto origin = http::OriginOf(url);
    const auto configured = http::OriginOf(assetUrl);
    // Only the configured scheme is compared with "https"; the equality of the origins then
    // demands the same of the URL. A URL without a readable origin is refused.
    return origin && configured && configured->scheme == "https" && origin == configured;
}

void GdprOptOutHelper::Send(std::string_view request, const std::string& url, const std::string& assetUrl,
                            const std::string& email, const std::string& advertisingId,
                            OnComplete onComplete) {
    if (!IsTrustedEndpoint(url, assetUrl)) {
        Logger().Error("{} request refused: {} is no https address on the configured host of {}", request,
                       logging::Printable(url), logging::Printable(assetUrl));
        onComplete(false);
        return;
    }
    Form form = CreateDefaultForm();
    form.push_back({"email", email});
    form.push_back({"advertisingId", advertisingId});
    Logger().Info("{} request sent to {}", request, logging::Printable(url));
    // The callback keeps its own copy of the request name, since a string_view would depend on the
    // caller's text still existing when the answer comes.
    WebRequestHelper::SendPostRequest(
        url, form,
        [request = std::string(request), onComplete = std::move(onComplete)](bool success) {
            Logger().Info("{} request {}", request, success ? "succeeded" : "failed");
            onComplete(success);
        },
        RequestOptions);
}

}  // namespace tessera
