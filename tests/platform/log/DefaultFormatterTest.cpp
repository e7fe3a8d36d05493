/*
 * Pins the exact line DefaultFormatter makes of a level, a logger name and a message, once per
 * level in a table and once for unusual texts.
 */
#include "platform/log/DefaultFormatter.h"

#include <gtest/gtest.h>

namespace logging {
namespace {

struct FormatCase {
    LogLevel level;
    const char* expected;
};

class DefaultFormatterTest : public ::testing::TestWithParam<FormatCase> {};

// "[ON]" has four characters, so three of padding and the blank put four spaces before the name;
// "[TRACE]" already has seven and gets the blank alone.
TEST_P(DefaultFormatterTest, PadsTheBracketedLevelToSevenThenABlank) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(DefaultFormatter().Format({c.level, "tessera.AssetCache", "hello"}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, DefaultFormatterTest,
    ::testing::Values(FormatCase{LogLevel::On, "[ON]    tessera.AssetCache: hello"},
                      FormatCase{LogLevel::Trace, "[TRACE] tessera.AssetCache: hello"},
                      FormatCase{LogLevel::Debug, "[DEBUG] tessera.AssetCache: hello"},
                      FormatCase{LogLevel::Info, "[INFO]  tessera.AssetCache: hello"},
                      FormatCase{LogLevel::Warn, "[WARN]  tessera.AssetCache: hello"},
                      FormatCase{LogLevel::Error, "[ERROR] tessera.AssetCache: hello"},
                      FormatCase{LogLevel::Fatal, "[FATAL] tessera.AssetCache: hello"},
                      FormatCase{LogLevel::Off, "[OFF]   tessera.AssetCache: hello"}));

// The message is not read as a format string again, so "{0}" survives, and line breaks are not
// escaped. Empty names and messages still leave the separators in place.
TEST(DefaultFormatter, KeepsTheMessageVerbatim) {
    EXPECT_EQ(DefaultFormatter().Format({LogLevel::Error, "A", "line one\nline {0} two"}),
              "[ERROR] A: line one\nline {0} two");
    EXPECT_EQ(DefaultFormatter().Format({LogLevel::Info, "", ""}), "[INFO]  : ");
}

}  // namespace
}  // namespace logging
