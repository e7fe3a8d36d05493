/*
 * Reduces a URL to scheme, host and port, using libcurl's own parser, so that two URLs can be
 * compared by where they lead. Whatever fails to parse or lacks one of the three gives nothing.
 */
#include "platform/http/Url.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

#include "platform/http/CurlLibrary.h"

namespace http {
namespace {

struct UrlCleanup {
    void operator()(CURLU* url) const { Curl().url_cleanup(url); }
};

std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* raw = nullptr;
    if (Curl().url_get(url, part, &raw, flags) != CURLUE_OK || raw == nullptr) {
        return std::nullopt;
    }
    std::string text(raw);
    // The text was allocated by libcurl and must go back through its own `free`.
    Curl().free(raw);
    return text;
}

std::string Lower(std::string text) {
    // `std::tolower` is undefined for negative values, hence the `unsigned char`.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::optional<Origin> OriginOf(const std::string& url) {
    const std::unique_ptr<CURLU, UrlCleanup> parsed(Curl().url());
    if (!parsed || Curl().url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    const auto scheme = Part(parsed.get(), CURLUPART_SCHEME);
    const auto host = Part(parsed.get(), CURLUPART_HOST);
    // The flag makes libcurl supply the scheme's port when the URL has none: 443 for https.
    const auto port = Part(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    long number = 0;
    if (!scheme || !host || host->empty() || !port ||
        std::from_chars(port->data(), port->data() + port->size(), number).ec != std::errc()) {
        return std::nullopt;
    }
    return Origin{Lower(*scheme), Lower(*host), number};
}

}  // namespace http
