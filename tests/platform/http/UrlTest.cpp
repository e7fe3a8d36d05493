/*
 * Checks which scheme, host and port OriginOf finds in a URL, and that it gives nullopt when there
 * is no valid origin.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/http/Url.h"

namespace http {
namespace {

struct OriginCase {
    const char* url;
    std::optional<Origin> origin;
};

class OriginTest : public ::testing::TestWithParam<OriginCase> {};

TEST_P(OriginTest, TellsSchemeHostAndPort) { EXPECT_EQ(OriginOf(GetParam().url), GetParam().origin); }

// Scheme and host come out in lower case, and https without a port means 443. User info is left
// out, a host ends at "#" whatever follows, and 99999 is above the highest port, 65535.
INSTANTIATE_TEST_SUITE_P(
    Urls, OriginTest,
    ::testing::Values(
        OriginCase{"https://Privacy.Tessera.GAME/data/access", Origin{"https", "privacy.tessera.game", 443}},
        OriginCase{"HTTP://127.0.0.1:8080/x?y=1", Origin{"http", "127.0.0.1", 8080}},
        OriginCase{"https://user@host.example:443/", Origin{"https", "host.example", 443}},
        OriginCase{"https://evil.example#@privacy.tessera.game/", Origin{"https", "evil.example", 443}},
        OriginCase{"not a url", std::nullopt}, OriginCase{"https://host:99999/", std::nullopt},
        OriginCase{"", std::nullopt}));

}  // namespace
}  // namespace http
