/*
 * Checks how Printable turns any bytes into one line of text: control characters and invalid UTF-8
 * become escapes, other characters stay, and what exceeds the limit is cut, with the full size
 * noted. Two tables feed the same parameterised test.
 */
#include "platform/log/Printable.h"

#include <gtest/gtest.h>

#include <string>

namespace logging {
namespace {

struct PrintableCase {
    // Becomes part of the test's name, so it has to be unique within its table and made of letters
    // and digits.
    const char* name;
    std::string value;
    // Counts bytes of output after escaping, without the note on the size.
    std::size_t limit;
    std::string expected;
};

class PrintableTest : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTest, EscapesAndCuts) {
    EXPECT_EQ(Printable(GetParam().value, GetParam().limit), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Escaping, PrintableTest,
    ::testing::Values(
        PrintableCase{"PlainTextStays", "Tessera.Session \\ \"x\"", 64, "Tessera.Session \\ \"x\""},
        PrintableCase{"LineBreaksAndTabs", "a\nb\r\nc\td", 64, "a\\nb\\r\\nc\\td"},
        PrintableCase{"OtherControls", std::string("\0\x01\x1B[2J\x7F", 7), 64, "\\x00\\x01\\x1B[2J\\x7F"},
        PrintableCase{"C1Controls",
                      "a\xC2\x85"
                      "b\xC2\x9F",
                      64, "a\\u0085b\\u009F"},
        PrintableCase{"Utf8KeptWhole", "\xC2\xA0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 64,
                      "\xC2\xA0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        PrintableCase{"StrayBytes",
                      "\xFF"
                      "a\xC3",
                      64, "\\xFFa\\xC3"},
        PrintableCase{"BrokenSequenceEscapesOnlyTheBadByte", "\xC3(", 64, "\\xC3("},
        PrintableCase{"OverlongAndSurrogate", "\xC0\xAF\xED\xA0\x80", 64, "\\xC0\\xAF\\xED\\xA0\\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

// A character or escape is never split: after "abcd" a three-byte character would end at 7, over
// 6, and the two-character escape of a line break at 6, over 5. The note gives the size of the
// input, not of the output.
INSTANTIATE_TEST_SUITE_P(Cutting, PrintableTest,
                         ::testing::Values(PrintableCase{"ExactlyTheLimit", "abcde", 5, "abcde"},
                                           PrintableCase{"OneByteOver", "abcdef", 5, "abcde... (6 bytes)"},
                                           PrintableCase{"CutBeforeACharacterThatDoesNotFit",
                                                         "abcd\xE2\x82\xAC", 6, "abcd... (7 bytes)"},
                                           PrintableCase{"CutBeforeAnEscapeThatDoesNotFit", "abcd\n", 5,
                                                         "abcd... (5 bytes)"},
                                           PrintableCase{"EmptyStays", "", 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintableTest, AHugeValueBecomesAShortLine) {
    const std::string saved(50 * 1024 * 1024, 'x');
    const std::string printed = Printable(saved);
    EXPECT_EQ(printed, std::string(kPrintableLimit, 'x') + "... (52428800 bytes)");
}

}  // namespace
}  // namespace logging
