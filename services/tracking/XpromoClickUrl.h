#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessera {

// What the attributed cross-promotion click carries.
struct XpromoClick {
    std::string trackerToken;
    std::string packageIdentifier;
    std::string version;
    std::int32_t completedLevels = 0;
    // Empty when there is none, or when the player refused advertising consent.
    std::string advertisingId;
    std::string deviceType;
    std::string operatingSystem;
};

// The click request to the attribution service: the endpoint (scheme and host) followed by
// "/{token}?campaign=xpromo&adgroup={package}_{version}&creative={levels}" and either
// "&gps_adid={id}" or, without an advertising id, "&device_type={type}&os_name={system}".
// Every value is percent-encoded.
std::string BuildAttributedXpromoUrl(std::string_view endpoint, const XpromoClick& click);

// Every byte outside the unreserved characters (letters, digits, "-", ".", "_", "~") as "%XX".
std::string PercentEncode(std::string_view text);

// Whether a request may go to the URL: https only, or plain http to this device itself.
bool IsSecureOrLoopbackUrl(std::string_view url);

}  // namespace tessera
