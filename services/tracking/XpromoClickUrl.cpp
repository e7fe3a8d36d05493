/*
 * Assembles the click URL by appending strings and judges from the text alone whether a URL may be
 * requested, without keeping state or opening a connection. The text fields of the click pass
 * through PercentEncode, so a "&" or "/" inside one cannot start a new part; the endpoint goes in
 * as given.
 */
#include "services/tracking/XpromoClickUrl.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tessera {
namespace {

// Takes an unsigned char because std::isalnum is undefined for the negative values a plain char
// may hold.
bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            // High four bits first, then the low four: a space, 0x20, becomes "%20".
            encoded += Hex[c >> 4];
            encoded += Hex[c & 0x0F];
        }
    }
    return encoded;
}

std::string BuildAttributedXpromoUrl(std::string_view endpoint, const XpromoClick& click) {
    std::string url(endpoint);
    url += "/" + PercentEncode(click.trackerToken) +
           "?campaign=xpromo&adgroup=" + PercentEncode(click.packageIdentifier) + "_" +
           PercentEncode(click.version) + "&creative=" + std::to_string(click.completedLevels);
    if (click.advertisingId.empty()) {
        url += "&device_type=" + PercentEncode(click.deviceType) +
               "&os_name=" + PercentEncode(click.operatingSystem);
    } else {
        url += "&gps_adid=" + PercentEncode(click.advertisingId);
    }
    return url;
}

bool IsSecureOrLoopbackUrl(std::string_view url) {
    const std::string lower = Lower(url);
    if (lower.starts_with("https://")) {
        return true;
    }
    constexpr std::array<std::string_view, 3> loopbackHosts = {"127.0.0.1", "localhost", "[::1]"};
    constexpr std::string_view http = "http://";
    if (!lower.starts_with(http)) {
        return false;
    }
    const std::string_view rest = std::string_view(lower).substr(http.size());
    // Without a path, query or fragment find_first_of gives npos, and substr then keeps the whole
    // rest.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    std::string_view host = authority;
    // A closing bracket at the end means the last colon belongs to the IPv6 address: "[::1]" stays
    // whole, while "[::1]:8080" is cut to "[::1]".
    if (const auto colon = host.rfind(':'); colon != std::string_view::npos && !host.ends_with(']')) {
        host = host.substr(0, colon);  // the port
    }
    return std::find(loopbackHosts.begin(), loopbackHosts.end(), host) != loopbackHosts.end();
}

}  // namespace tessera
