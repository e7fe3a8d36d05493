/*
 * Parses small property texts into a PropertyTable and compares the outcome with exact
 * expectations. Texts that must parse go through Read(), which turns the table back into key and
 * value pairs, so one comparison covers keys, values and order. Texts that must fail construct the
 * table directly and compare the message of the InvalidTextError. Two plain tests cover the size
 * cap on placeholder expansion and the lookup of keys. The cap test also registers an appender
 * with the process-wide logging and has to remove it again.
 */
#include "app/services/localization/PropertyTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"

namespace tessera {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Every key in table order with the text a read gives.
Entries Read(const std::string& text) {
    // Parsing happens in the constructor, so a malformed entry throws here and the case fails with
    // that exception instead of a comparison.
    const PropertyTable table(text);
    Entries entries;
    for (const auto& key : table.Keys()) {
        entries.emplace_back(key, table.Item(key));
    }
    return entries;
}

struct ReadCase {
    const char* name;
    std::string text;
    Entries expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class PropertyTableReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PropertyTableReadTest, Reads) { EXPECT_EQ(Read(GetParam().text), GetParam().expected); }

// CR LF is one line end and a lone CR is another, so "\r\n\r" ends a line and then an empty line,
// which is skipped. Only spaces are stripped before the check for '#': with a tab in front the
// line is an entry, and trimming the key then leaves "#a".
INSTANTIATE_TEST_SUITE_P(
    Lines, PropertyTableReadTest,
    ::testing::Values(
        ReadCase{"Empty", "", {}},
        ReadCase{"CrLfAndLoneCrEndLines", "a=1\r\nb=2\rc=3\n", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        ReadCase{"CrLfCrIsTwoLineEnds", "a=1\r\n\rb=2", {{"a", "1"}, {"b", "2"}}},
        ReadCase{"EmptyLinesSkipped", "\n\na=1\n\n\nb=2\n\n", {{"a", "1"}, {"b", "2"}}},
        ReadCase{"CommentsSkipped", "# heading\na=1\n#b=2\n   # indented comment\n", {{"a", "1"}}},
        ReadCase{"LeadingSpacesRemoved", "    a=1", {{"a", "1"}}},
        ReadCase{"TabThenHashIsAnEntry", "\t#a=1", {{"#a", "1"}}},
        ReadCase{"HashInsideValueKept", "a=#1", {{"a", "#1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A trailing backslash keeps the entry open across comments and empty lines. A line of spaces is
// different: it is joined as an empty piece and, having no backslash itself, closes the entry, so
// "b=2" starts a new one. An entry still open at the end of the text is dropped without an error.
INSTANTIATE_TEST_SUITE_P(
    Continuation, PropertyTableReadTest,
    ::testing::Values(ReadCase{"JoinsWithoutSeparator", "a=one \\\n    two", {{"a", "one two"}}},
                      ReadCase{"SeveralLines", "a=x\\\ny\\\nz\nb=2", {{"a", "xyz"}, {"b", "2"}}},
                      ReadCase{"KeyMayBeContinued", "ke\\\ny=1", {{"key", "1"}}},
                      ReadCase{"CommentInsideIsSkipped", "a=x\\\n# note\ny", {{"a", "xy"}}},
                      ReadCase{"EmptyLineInsideIsSkipped", "a=x\\\n\ny", {{"a", "xy"}}},
                      ReadCase{"SpacesOnlyLineEndsTheEntry", "a=x\\\n   \nb=2", {{"a", "x"}, {"b", "2"}}},
                      ReadCase{"OnlyOneBackslashRemoved", "a=x\\\\\ny", {{"a", "x\\y"}}},
                      ReadCase{"LastEntryStillRunningIsLost", "a=1\nb=2\\", {{"a", "1"}}},
                      ReadCase{"LostEvenAcrossTrailingComments", "a=1\nb=2\\\n# end\n\n", {{"a", "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first '=' splits the entry and later ones belong to the value. A repeated key overwrites the
// value but keeps its first position: a=1, b=2, a=3 reads as a=3, b=2.
INSTANTIATE_TEST_SUITE_P(
    Entries, PropertyTableReadTest,
    ::testing::Values(ReadCase{"SplitAtFirstEquals", "a=b=c", {{"a", "b=c"}}},
                      ReadCase{"EmptyValue", "a=", {{"a", ""}}}, ReadCase{"EmptyKey", "=v", {{"", "v"}}},
                      ReadCase{"KeyAndValueTrimmed", "a \t = \t v w \t ", {{"a", "v w"}}},
                      ReadCase{"UnicodeWhiteSpaceTrimmed", "a=\xC2\xA0v\xE3\x80\x80", {{"a", "v"}}},
                      ReadCase{"OtherMultiByteTextKept", "a=\xC3\xA9t\xC3\xA9", {{"a", "\xC3\xA9t\xC3\xA9"}}},
                      ReadCase{"KeysCaseSensitive", "a=1\nA=2", {{"a", "1"}, {"A", "2"}}},
                      ReadCase{
                          "RepeatedKeyTakesLaterValueKeepsPlace", "a=1\nb=2\na=3", {{"a", "3"}, {"b", "2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Trimming runs before escapes are decoded, so a "\n" or "\t" written at the edge of a value
// survives as real white space. A backslash before another letter stays, and keys are not decoded
// at all.
INSTANTIATE_TEST_SUITE_P(
    Escapes, PropertyTableReadTest,
    ::testing::Values(ReadCase{"NewlineAndTab", "a=one\\ntwo\\tthree", {{"a", "one\ntwo\tthree"}}},
                      ReadCase{"TabEvenInAPath", "a=C:\\temp", {{"a", "C:\temp"}}},
                      ReadCase{"OtherBackslashesKept", "a=x\\y\\z", {{"a", "x\\y\\z"}}},
                      ReadCase{"TrimmedBeforeEscapes", "a=\\n x \\t", {{"a", "\n x \t"}}},
                      ReadCase{"EscapesOnlyInValues", "a\\n=1", {{"a\\n", "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Expansion is a single pass over the values as they were before any replacement. With a=${b},
// b=${c}, c=z, the key a receives the unexpanded text of b, "${c}", while b becomes "z". That also
// makes a self reference end: "<${a}>" is inserted into itself once, giving "<<${a}>>".
INSTANTIATE_TEST_SUITE_P(
    Placeholders, PropertyTableReadTest,
    ::testing::Values(ReadCase{"ReplacedFromTheSameText",
                               "name=World\ng=Hello ${name}!",
                               {{"name", "World"}, {"g", "Hello World!"}}},
                      ReadCase{"KeyDefinedLater", "g=${name}${name}\nname=x", {{"g", "xx"}, {"name", "x"}}},
                      ReadCase{"UnknownKeyLeftAsWritten", "g=Hi ${nobody}", {{"g", "Hi ${nobody}"}}},
                      ReadCase{"ReplacementNotExpandedAgain",
                               "a=${b}\nb=${c}\nc=z",
                               {{"a", "${c}"}, {"b", "z"}, {"c", "z"}}},
                      ReadCase{"SelfReferenceOnce", "a=<${a}>", {{"a", "<<${a}>>"}}},
                      ReadCase{"EmptyNameIsNoPlaceholder", "a=${}", {{"a", "${}"}}},
                      ReadCase{"NameEndsAtFirstBrace", "a=${b}}\nb=1", {{"a", "1}"}, {"b", "1"}}},
                      ReadCase{"NoLineBreakInName", "a=${b\\nc}\nb=1", {{"a", "${b\nc}"}, {"b", "1"}}},
                      ReadCase{"UnclosedLeftAsWritten", "a=${b\nb=1", {{"a", "${b"}, {"b", "1"}}},
                      ReadCase{"ScanGoesOnAfterUnknown", "a=${x} ${b}\nb=1", {{"a", "${x} 1"}, {"b", "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct InvalidCase {
    const char* name;
    std::string text;
    std::string error;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class PropertyTableInvalidTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(PropertyTableInvalidTest, FailsWithTheWholeEntry) {
    try {
        PropertyTable table(GetParam().text);
        // FAIL() returns from the test without throwing, so the handler below sees only errors
        // from the table. The key count in the message tells how much was read by mistake.
        FAIL() << "read a table of " << table.Keys().size() << " keys";
    } catch (const InvalidTextError& error) {
        EXPECT_EQ(error.what(), GetParam().error);
    }
}

// The message carries the entry after joining and after removal of leading spaces, but with tabs
// kept. A line of spaces outside a continuation is therefore an entry with empty text, unlike a
// truly empty line, which is skipped.
INSTANTIATE_TEST_SUITE_P(
    EntryWithoutEquals, PropertyTableInvalidTest,
    ::testing::Values(InvalidCase{"AfterValidEntries", "a=1\nbad line\nb=2", "Invalid key: bad line"},
                      InvalidCase{"JoinedEntry", "ba\\\n  d", "Invalid key: bad"},
                      InvalidCase{"SpacesOnlyLine", "a=1\n   \nb=2", "Invalid key: "},
                      InvalidCase{"TabThenHash", "\t# not a comment", "Invalid key: \t# not a comment"},
                      InvalidCase{"LastEntry", "a=1\nb=2\nc", "Invalid key: c"}),
    [](const auto& info) { return std::string(info.param.name); });

std::string Repeated(std::string_view text, std::size_t count) {
    std::string repeated;
    for (std::size_t i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

// A short text of placeholders cannot grow without bound: expansion stops at the cap, is logged,
// and leaves the later placeholders as written.
TEST(PropertyTableTest, ExpansionStopsAtTheCap) {
    const auto log = std::make_shared<logging::MemoryAppender>();
    logging::AddAppender(log);
    // One sixty-fourth of the cap, 1048576 / 64 = 16384 bytes, so that 64 copies alone would fill
    // it exactly.
    const std::string big(PropertyTable::kMaxExpandedSize / 64, 'x');
    // The text holds 100 placeholders. The leading "<" takes one byte, so the 64th copy would
    // reach 1 + 64 * 16384 = 1048577 bytes, one too many. Hence 63 are replaced and 37 stay as
    // written.
    const PropertyTable table("big=" + big + "\nmany=<${big}" + Repeated("${big}", 99) + ">");
    EXPECT_EQ(table.Item("many"), "<" + Repeated(big, 63) + Repeated("${big}", 37) + ">");
    // Logging would otherwise keep the appender and go on feeding it messages from later tests.
    logging::RemoveAppender(log);
    EXPECT_THAT(
        log->Lines(),
        ::testing::ElementsAre(::testing::HasSubstr(
            "The text of \"many\" would grow beyond 1048576 bytes; its later placeholders stay as written")));
    // The cap concerns the value that grows; the value inserted into it is unchanged.
    EXPECT_EQ(table.Item("big"), big);
}

// Lookup compares the argument as given. The trimming done while parsing is not applied to it, so
// "Key " is not found.
TEST(PropertyTableTest, LooksUpKeysExactly) {
    const PropertyTable table("Key=1");
    EXPECT_TRUE(table.HasKey("Key"));
    EXPECT_FALSE(table.HasKey("key"));
    EXPECT_FALSE(table.HasKey("Key "));
    EXPECT_EQ(table.Item("Key"), "1");
}

}  // namespace
}  // namespace tessera
