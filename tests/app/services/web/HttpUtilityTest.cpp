/*
 * Checks how query strings and the query part of links become a dictionary that keeps their order,
 * and how a dictionary is written back as text. Parsing splits the text into pieces, drops
 * malformed ones, decodes keys and values, and gives up with a logged error when a key repeats.
 * The log tests catch that error with an appender that is registered for the length of one test.
 */
#include "app/services/web/HttpUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/sdk/Uri.h"

namespace tessera {
namespace {

using Query = std::vector<QueryDictionary::Entry>;

// The entries in order; nothing when there is no dictionary.
std::optional<Query> EntriesOf(const std::optional<QueryDictionary>& parsed) {
    return parsed ? std::optional(parsed->Entries()) : std::nullopt;
}

// An expected value of nullopt means that no dictionary is given at all, which differs from an
// empty Query.
struct ParseCase {
    const char* name;
    std::string query;
    std::optional<Query> expected;
};

class ParseQueryStringTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseQueryStringTest, Parses) {
    EXPECT_EQ(EntriesOf(HttpUtility::ParseQueryString(GetParam().query)), GetParam().expected);
}

// A piece counts only if it has exactly one equals sign. Splitting comes before decoding, so
// "%26=%3D" is one entry with the key "&" and the value "=". Keys are compared after decoding,
// which makes "a%20b" and "a b" the same key. A piece dropped for its second equals sign takes no
// part in that comparison, so "a=1&a=2=3" still gives a dictionary.
INSTANTIATE_TEST_SUITE_P(
    Pieces, ParseQueryStringTest,
    ::testing::Values(ParseCase{"TwoKeys", "id=7&level=12", Query{{"id", "7"}, {"level", "12"}}},
                      ParseCase{"Empty", "", Query{}},
                      ParseCase{"PieceWithoutEqualsSkipped", "a=1&flag&b=2", Query{{"a", "1"}, {"b", "2"}}},
                      ParseCase{"EmptyPiecesSkipped", "&a=1&&b=2&", Query{{"a", "1"}, {"b", "2"}}},
                      ParseCase{"TwoEqualsSkipped", "a=1&level=2=3&b=2", Query{{"a", "1"}, {"b", "2"}}},
                      ParseCase{"EmptyKeyAndValueKept", "=x&k=", Query{{"", "x"}, {"k", ""}}},
                      ParseCase{"CaseSensitiveKeys", "Id=1&id=2", Query{{"Id", "1"}, {"id", "2"}}},
                      ParseCase{"QueryOrderKept", "level=12&id=abc&a=0",
                                Query{{"level", "12"}, {"id", "abc"}, {"a", "0"}}},
                      ParseCase{"RepeatedKeyGivesNoDictionary", "id=1&level=3&id=2", std::nullopt},
                      ParseCase{"RepeatedAfterDecodingGivesNoDictionary", "a%20b=1&a b=2", std::nullopt},
                      ParseCase{"RepeatedInSkippedPieceCounts", "a=1&a=2=3", Query{{"a", "1"}}},
                      ParseCase{"EscapedSeparatorsDecodeAfterSplitting", "%26=%3D", Query{{"&", "="}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Escapes are decoded once: in "%2541" the "%25" becomes "%" and the "41" behind it stays text.
// Escaped bytes are decoded only where they form valid UTF-8; others keep their escape, so
// "%C3%28" gives "%C3(". A raw byte cannot complete an escaped sequence. The last case passes a
// length, since a string built from the bare literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Decoding, ParseQueryStringTest,
    ::testing::Values(ParseCase{"PercentTwentyIsSpace", "v=a%20b", Query{{"v", "a b"}}},
                      ParseCase{"PlusStaysPlus", "v=a+b", Query{{"v", "a+b"}}},
                      ParseCase{"EitherHexCase", "v=%4a%4A", Query{{"v", "JJ"}}},
                      ParseCase{"DecodedOnce", "v=%2541", Query{{"v", "%41"}}},
                      ParseCase{"MultiByteCharacters", "v=%C3%A9%E2%82%AC%F0%9F%98%80", Query{{"v", "é€😀"}}},
                      ParseCase{"RawTextPassesThrough", "v=é", Query{{"v", "é"}}},
                      ParseCase{"IncompleteEscapesKept", "a=%&b=%2&c=100%",
                                Query{{"a", "%"}, {"b", "%2"}, {"c", "100%"}}},
                      ParseCase{"NonHexEscapeKept", "v=%zz%g1", Query{{"v", "%zz%g1"}}},
                      ParseCase{"LoneUtf8ByteKept", "v=%FF%C3", Query{{"v", "%FF%C3"}}},
                      ParseCase{"BrokenSequenceKeepsOnlyTheBadByte", "v=%C3%28", Query{{"v", "%C3("}}},
                      ParseCase{"OverlongKept", "v=%C0%AF%E0%80%AF", Query{{"v", "%C0%AF%E0%80%AF"}}},
                      ParseCase{"SurrogateKept", "v=%ED%A0%80", Query{{"v", "%ED%A0%80"}}},
                      ParseCase{"AboveUnicodeKept", "v=%F4%90%80%80", Query{{"v", "%F4%90%80%80"}}},
                      ParseCase{"EscapeThenRawContinuationNotJoined", "v=%C3\xA9", Query{{"v", "%C3\xA9"}}},
                      ParseCase{"EncodedNulDecodes", "v=a%00b", Query{{"v", std::string("a\0b", 3)}}}),
    [](const auto& info) { return std::string(info.param.name); });

class QueryLogTest : public ::testing::Test {
  protected:
    void SetUp() override { logging::AddAppender(log_); }
    void TearDown() override { logging::RemoveAppender(log_); }

    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
};

// Both "id" and "level" repeat, but the second "id" comes first in the query. Parsing ends there,
// so a single line naming "id" is expected and none for "level".
TEST_F(QueryLogTest, ARepeatedKeyIsLoggedWithoutThrowing) {
    std::optional<QueryDictionary> parsed;
    EXPECT_NO_THROW(parsed = HttpUtility::ParseQueryString("level=1&id=%0A&id=2&level=3"));
    EXPECT_EQ(parsed, std::nullopt);
    EXPECT_THAT(
        log_->Lines(),
        ::testing::ElementsAre(::testing::HasSubstr(
            "[ERROR] tessera.HttpUtility: The query repeats the key \"id\"; it gives no dictionary")));
}

// The key decodes to a line feed and an escape character. Written raw, the line feed would break
// the log entry in two, so the message has to show both in escaped form.
TEST_F(QueryLogTest, TheLoggedKeyIsEscaped) {
    EXPECT_EQ(HttpUtility::ParseQueryString("%0A%1B=1&%0A%1B=2"), std::nullopt);
    EXPECT_THAT(log_->Lines(), ::testing::ElementsAre(::testing::HasSubstr("key \"\\n\\x1B\"")));
}

struct LinkCase {
    const char* link;
    std::optional<Query> expected;
};

class ParseLinkQueryTest : public ::testing::TestWithParam<LinkCase> {};

// The assertion ends the test before the empty optional would be dereferenced.
TEST_P(ParseLinkQueryTest, ParsesTheQueryComponent) {
    const auto uri = sdk::Uri::Parse(GetParam().link);
    ASSERT_TRUE(uri.has_value());
    EXPECT_EQ(EntriesOf(HttpUtility::ParseQueryString(*uri)), GetParam().expected);
}

// A missing query and an empty one both give an empty dictionary. In the fourth link the query is
// "a=1?b=2&c=3": the second question mark is ordinary text, so the first piece has two equals
// signs and is dropped, and the fragment after "#" is not parsed.
INSTANTIATE_TEST_SUITE_P(Links, ParseLinkQueryTest,
                         ::testing::Values(LinkCase{"https://tessera.page.link/?level=12&id=abc",
                                                    Query{{"level", "12"}, {"id", "abc"}}},
                                           LinkCase{"https://tessera.page.link/open", Query{}},
                                           LinkCase{"https://tessera.page.link/open?", Query{}},
                                           LinkCase{"https://h/p?a=1?b=2&c=3#level=4", Query{{"c", "3"}}},
                                           LinkCase{"https://h/p?id=1&id=2", std::nullopt}));

// Find returns a pointer, null when the key is absent. Case and trailing spaces count.
TEST(QueryDictionaryTest, FindsKeysExactly) {
    const auto query = HttpUtility::ParseQueryString("level=12&Id=abc");
    ASSERT_TRUE(query.has_value());
    EXPECT_EQ(*query->Find("level"), "12");
    EXPECT_TRUE(query->ContainsKey("Id"));
    EXPECT_FALSE(query->ContainsKey("id"));
    EXPECT_EQ(query->Find("level "), nullptr);
    EXPECT_EQ(query->size(), 2u);
}

// TryAdd refuses a repeated key and keeps the first value. Without escaping, the text cannot
// always be parsed back: "a b=x&y=z" would be read as two entries.
TEST(HttpUtilityToStringTest, JoinsInOrderWithoutEscaping) {
    QueryDictionary query;
    EXPECT_EQ(HttpUtility::ToString(query), "");
    ASSERT_TRUE(query.TryAdd("level", "12"));
    ASSERT_TRUE(query.TryAdd("a b", "x&y=z"));
    ASSERT_TRUE(query.TryAdd("", ""));
    EXPECT_FALSE(query.TryAdd("level", "13"));
    EXPECT_EQ(HttpUtility::ToString(query), "level=12&a b=x&y=z&=");
}

}  // namespace
}  // namespace tessera
