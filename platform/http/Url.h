#pragma once

#include <optional>
#include <string>

namespace http {

// Where a URL leads: its scheme and host in lower case and its port (the scheme's default when
// the URL names none).
struct Origin {
    std::string scheme;
    std::string host;
    long port = 0;
    friend bool operator==(const Origin&, const Origin&) = default;
};

// The origin of an absolute URL; nothing when it is none.
std::optional<Origin> OriginOf(const std::string& url);

}  // namespace http
