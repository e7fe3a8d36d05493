#include "app/services/web/HttpUtility.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tessera {
namespace {

using Query = std::map<std::string, std::string>;

struct ParseCase {
    const char* name;
    std::string query;
    Query expected;
};

class ParseQueryStringTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseQueryStringTest, Parses) {
    EXPECT_EQ(HttpUtility::ParseQueryString(GetParam().query), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, ParseQueryStringTest,
    ::testing::Values(ParseCase{"TwoKeys", "id=7&level=12", {{"id", "7"}, {"level", "12"}}},
                      ParseCase{"Empty", "", {}},
                      ParseCase{"PieceWithoutEqualsSkipped", "a=1&flag&b=2", {{"a", "1"}, {"b", "2"}}},
                      ParseCase{"EmptyPiecesSkipped", "&a=1&&b=2&", {{"a", "1"}, {"b", "2"}}},
                      ParseCase{"TwoEqualsSkipped", "a=1&level=2=3&b=2", {{"a", "1"}, {"b", "2"}}},
                      ParseCase{"EmptyKeyAndValueKept", "=x&k=", {{"", "x"}, {"k", ""}}},
                      ParseCase{"CaseSensitiveKeys", "Id=1&id=2", {{"Id", "1"}, {"id", "2"}}},
                      ParseCase{"RepeatedKeyKeepsFirst", "id=1&level=3&id=2", {{"id", "1"}, {"level", "3"}}},
                      ParseCase{"RepeatedAfterDecodingKeepsFirst", "a%20b=1&a b=2", {{"a b", "1"}}},
                      ParseCase{"EscapedSeparatorsDecodeAfterSplitting", "%26=%3D", {{"&", "="}}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Decoding, ParseQueryStringTest,
    ::testing::Values(
        ParseCase{"PercentTwentyIsSpace", "v=a%20b", {{"v", "a b"}}},
        ParseCase{"PlusStaysPlus", "v=a+b", {{"v", "a+b"}}},
        ParseCase{"EitherHexCase", "v=%4a%4A", {{"v", "JJ"}}},
        ParseCase{"DecodedOnce", "v=%2541", {{"v", "%41"}}},
        ParseCase{"MultiByteCharacters", "v=%C3%A9%E2%82%AC%F0%9F%98%80", {{"v", "é€😀"}}},
        ParseCase{"RawTextPassesThrough", "v=é", {{"v", "é"}}},
        ParseCase{"IncompleteEscapesKept", "a=%&b=%2&c=100%", {{"a", "%"}, {"b", "%2"}, {"c", "100%"}}},
        ParseCase{"NonHexEscapeKept", "v=%zz%g1", {{"v", "%zz%g1"}}},
        ParseCase{"LoneUtf8ByteKept", "v=%FF%C3", {{"v", "%FF%C3"}}},
        ParseCase{"BrokenSequenceKeepsOnlyTheBadByte", "v=%C3%28", {{"v", "%C3("}}},
        ParseCase{"OverlongKept", "v=%C0%AF%E0%80%AF", {{"v", "%C0%AF%E0%80%AF"}}},
        ParseCase{"SurrogateKept", "v=%ED%A0%80", {{"v", "%ED%A0%80"}}},
        ParseCase{"AboveUnicodeKept", "v=%F4%90%80%80", {{"v", "%F4%90%80%80"}}},
        ParseCase{"EscapeThenRawContinuationNotJoined", "v=%C3\xA9", {{"v", "%C3\xA9"}}},
        ParseCase{"EncodedNulDecodes", "v=a%00b", {{"v", std::string("a\0b", 3)}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera
