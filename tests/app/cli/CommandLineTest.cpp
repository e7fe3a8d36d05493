/*
 * Checks how a list of arguments turns into either run options or a usage error, and two decisions
 * made from plain values: whether a window opens and where data goes by default. The parser
 * returns a variant, so the tests establish or assume which alternative it holds before reading
 * it. Display and directory settings are passed in as pointers, with null for an unset one, so the
 * outcome does not depend on the machine's environment. Error messages are compared in full, so
 * rewording one in the parser means changing its case here.
 */
#include "app/cli/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessera {
namespace {

// Taking a vector lets a test write a braced list of literals. The views point at string literals,
// which outlive the parsed result.
std::variant<RunOptions, UsageError> Parse(std::vector<std::string_view> arguments) {
    return ParseCommandLine(arguments);
}

TEST(CommandLineTest, ReadsEveryOption) {
    const auto parsed = Parse({"--frames", "120", "--seconds", "2.5", "--data-dir", "/tmp/t", "--help"});
    // The streamed text is evaluated only when the assertion fails, which is when the variant does
    // hold a UsageError; on success this std::get would throw.
    ASSERT_TRUE(std::holds_alternative<RunOptions>(parsed)) << std::get<UsageError>(parsed).message;
    const RunOptions& options = std::get<RunOptions>(parsed);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.dataDirectory, "/tmp/t");
    EXPECT_TRUE(options.help);
}

TEST(CommandLineTest, ReadsTheScriptTheStepAndTheLogLevel) {
    const auto parsed = Parse({"--input", "s.txt", "--fixed-step", "0.02", "--log-level", "warn"});
    ASSERT_TRUE(std::holds_alternative<RunOptions>(parsed)) << std::get<UsageError>(parsed).message;
    const RunOptions& options = std::get<RunOptions>(parsed);
    EXPECT_EQ(options.inputScript, "s.txt");
    // 0.02 s × 1,000,000 = 20,000 microseconds.
    EXPECT_EQ(options.fixedStep, std::chrono::microseconds(20'000));
    EXPECT_EQ(options.logLevel, logging::LogLevel::Warn);
}

TEST(CommandLineTest, NoArgumentsMeanNoLimitsAndTheDefaultDirectory) {
    const auto parsed = Parse({});
    ASSERT_TRUE(std::holds_alternative<RunOptions>(parsed));
    const RunOptions& options = std::get<RunOptions>(parsed);
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.seconds);
    // An empty path marks that no directory was given. An explicit empty --data-dir is an error,
    // so the two cases cannot be confused.
    EXPECT_TRUE(options.dataDirectory.empty());
    EXPECT_FALSE(options.help);
    EXPECT_TRUE(options.inputScript.empty());
    // A duration does not convert to bool, so this asks whether a step was given at all, not
    // whether it is zero.
    EXPECT_FALSE(options.fixedStep);
    EXPECT_EQ(options.logLevel, logging::LogLevel::Info);
    EXPECT_EQ(options.presentation, Presentation::Automatic);
}

TEST(CommandLineTest, WindowAndHeadlessChooseThePresentationButNotBoth) {
    // For argument lists that must parse: std::get throws on a UsageError, which fails the test.
    const auto presentation = [](std::vector<std::string_view> arguments) {
        return std::get<RunOptions>(Parse(arguments)).presentation;
    };
    EXPECT_EQ(presentation({"--window"}), Presentation::Window);
    EXPECT_EQ(presentation({"--headless", "--frames", "3"}), Presentation::Headless);
    // Repeating the same choice is accepted; only mixing the two is an error.
    EXPECT_EQ(presentation({"--window", "--window"}), Presentation::Window);
    // Both orders are tried, since the conflict must be found whichever option comes first.
    for (const auto& both : {std::vector<std::string_view>{"--window", "--headless"},
                             std::vector<std::string_view>{"--headless", "--frames", "1", "--window"}}) {
        const auto parsed = Parse(both);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
        EXPECT_EQ(std::get<UsageError>(parsed).message, "--window and --headless cannot be given together");
    }
}

TEST(CommandLineTest, AWindowOpensWhenAskedForOrWhenThereIsADisplayAndNoneIsRefused) {
    struct Case {
        Presentation presentation;
        const char* display;
        const char* waylandDisplay;
        bool opens;
    };
    // Under Automatic one non-empty display is enough, and an empty string counts the same as
    // null. The last two rows show an explicit choice overriding the displays: Headless opens
    // nothing with both set, Window opens with neither.
    const Case cases[] = {
        {Presentation::Automatic, ":0", nullptr, true},
        {Presentation::Automatic, nullptr, "wayland-0", true},
        {Presentation::Automatic, "", "", false},
        {Presentation::Automatic, nullptr, nullptr, false},
        {Presentation::Headless, ":0", "wayland-0", false},
        {Presentation::Window, nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        // Null cannot be appended to a std::string, so unset values get a substitute text.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.presentation)) + " " +
                     (c.display ? c.display : "(unset)") + " " +
                     (c.waylandDisplay ? c.waylandDisplay : "(unset)"));
        EXPECT_EQ(OpensWindow(c.presentation, c.display, c.waylandDisplay), c.opens);
    }
}

struct BadCase {
    std::vector<std::string_view> arguments;
    std::string message;
};

TEST(CommandLineTest, RejectsBadArguments) {
    // "12x" shows that a number must use up the whole argument, and 99999999999 is beyond a 32-bit
    // int's 2,147,483,647. "nan" needs a check of its own kind, because every ordering comparison
    // with it is false and a plain "less than 0" test would let it through. 1e-7 s is a tenth of a
    // microsecond, below the smallest step. Log levels are matched with their case.
    const BadCase cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "invalid value '-1' for --frames: expected a whole number of frames, 0 or more"},
        {{"--frames", "12x"},
         "invalid value '12x' for --frames: expected a whole number of frames, 0 or more"},
        {{"--frames", "99999999999"},
         "invalid value '99999999999' for --frames: expected a whole number of frames, 0 or more"},
        {{"--seconds", "nan"}, "invalid value 'nan' for --seconds: expected a number of seconds, 0 or more"},
        {{"--seconds", "inf"}, "invalid value 'inf' for --seconds: expected a number of seconds, 0 or more"},
        {{"--seconds", "-0.5"},
         "invalid value '-0.5' for --seconds: expected a number of seconds, 0 or more"},
        {{"--data-dir", ""}, "invalid value '' for --data-dir: expected a directory"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"--input"}, "--input needs a value"},
        {{"--input", ""}, "invalid value '' for --input: expected a file"},
        {{"--fixed-step", "0"}, "invalid value '0' for --fixed-step: expected a number of seconds from 0.000001 to 1"},
        {{"--fixed-step", "1.5"},
         "invalid value '1.5' for --fixed-step: expected a number of seconds from 0.000001 to 1"},
        {{"--fixed-step", "nan"},
         "invalid value 'nan' for --fixed-step: expected a number of seconds from 0.000001 to 1"},
        {{"--fixed-step", "1e-7"},
         "invalid value '1e-7' for --fixed-step: expected a number of seconds from 0.000001 to 1"},
        {{"--log-level", "verbose"}, "invalid value 'verbose' for --log-level: expected error, warn, info or debug"},
        {{"--log-level", "INFO"}, "invalid value 'INFO' for --log-level: expected error, warn, info or debug"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.message);
        const auto parsed = Parse(c.arguments);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
        EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
    }
}

struct DirectoryCase {
    const char* xdgDataHome;
    const char* home;
    // Empty when neither variable yields a directory.
    std::optional<std::filesystem::path> expected;
};

TEST(CommandLineTest, DefaultDataDirectory) {
    // Only an absolute first value is used; null, empty and relative ones fall back to the home
    // directory. An empty home counts as unset, so nothing is left to build a path from.
    const DirectoryCase cases[] = {
        {"/data", "/home/p", "/data/tessera"},
        {nullptr, "/home/p", "/home/p/.local/share/tessera"},
        {"", "/home/p", "/home/p/.local/share/tessera"},
        {"relative/dir", "/home/p", "/home/p/.local/share/tessera"},
        {nullptr, "", std::nullopt},
        {nullptr, nullptr, std::nullopt},
    };
    for (const DirectoryCase& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(DefaultDataDirectory(c.xdgDataHome, c.home), c.expected);
    }
}

}  // namespace
}  // namespace tessera
