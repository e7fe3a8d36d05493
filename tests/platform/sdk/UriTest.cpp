/*
 * Checks which texts parse as a URI and what Query returns for them, with the original text kept
 * unchanged.
 */
#include "platform/sdk/Uri.h"

#include <gtest/gtest.h>

#include <string>

namespace sdk {
namespace {

struct QueryCase {
    const char* link;
    const char* query;
};

class UriQueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(UriQueryTest, IsTheTextFromTheFirstQuestionMarkToTheFragment) {
    const auto uri = Uri::Parse(GetParam().link);
    ASSERT_TRUE(uri.has_value());
    EXPECT_EQ(uri->OriginalString(), GetParam().link);
    EXPECT_EQ(uri->Query(), GetParam().query);
}

// A lone question mark is kept as "?", while no question mark gives an empty query. A second one
// belongs to the query, but one after "#" belongs to the fragment.
INSTANTIATE_TEST_SUITE_P(Links, UriQueryTest,
                         ::testing::Values(QueryCase{"https://tessera.page.link/open?level=12&id=abc",
                                                     "?level=12&id=abc"},
                                           QueryCase{"https://tessera.page.link/open", ""},
                                           QueryCase{"https://tessera.page.link/?", "?"},
                                           QueryCase{"https://h/p?a=1?b=2#frag?c=3", "?a=1?b=2"},
                                           QueryCase{"https://h/p#frag?c=3", ""},
                                           QueryCase{"tessera+app.v2:open?level=1", "?level=1"}));

TEST(UriTest, NeedsAScheme) {
    // ":x" has an empty scheme, "1http" starts with a digit, "ht tp" holds a space, and in
    // "/path:x?y=1" the colon comes after a slash.
    for (const char* text :
         {"", "level=12", "?level=12", "//host/path?x=1", ":x", "1http://h", "ht tp://h", "/path:x?y=1"}) {
        EXPECT_FALSE(Uri::Parse(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace sdk
