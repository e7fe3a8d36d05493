/*
 * Turns the program's arguments into run options or a usage error, and decides from environment
 * values whether to open a window and where to keep data. The parser handles the flags itself and
 * looks up options that take a value in a table of small functions, each of which checks its text
 * and writes one field. The first error ends the parse, and no partly filled options are returned.
 * The environment values come in as parameters, so the functions here read no variables
 * themselves.
 */
#include "app/cli/CommandLine.h"

#include <charconv>
#include <cmath>
#include <map>
#include <system_error>
#include <utility>

namespace tessera {
namespace {

// The whole text must be the number. from_chars stops at the first character that does not fit, so
// "12x" leaves stop short of end and gives nothing; empty text, a leading space or plus sign, and
// a value out of the type's range give nothing too.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The names match exactly, in lower case; a level added here also belongs in the error text of
// --log-level and in the usage text.
constexpr std::pair<std::string_view, logging::LogLevel> kLogLevels[] = {
    {"error", logging::LogLevel::Error},
    {"warn", logging::LogLevel::Warn},
    {"info", logging::LogLevel::Info},
    {"debug", logging::LogLevel::Debug},
};

UsageError BadValue(std::string_view option, std::string_view value, std::string_view expected) {
    return {"invalid value '" + std::string(value) + "' for " + std::string(option) + ": expected " +
            std::string(expected)};
}

using ValueParser = std::optional<UsageError> (*)(std::string_view option, std::string_view value,
                                                  RunOptions& options);

// Adding an option that takes a value means adding an entry here; the lambdas capture nothing, so
// they convert to plain function pointers. The map is filled during static initialization, so
// ParseCommandLine must not be called from another file's static initializer.
const std::map<std::string_view, ValueParser> kValueParsers = {
    {"--frames",
     [](std::string_view option, std::string_view value, RunOptions& options) -> std::optional<UsageError> {
         const auto frames = ParseNumber<int>(value);
         if (!frames || *frames < 0) {
             return BadValue(option, value, "a whole number of frames, 0 or more");
         }
         options.frames = frames;
         return std::nullopt;
     }},
    {"--seconds",
     [](std::string_view option, std::string_view value, RunOptions& options) -> std::optional<UsageError> {
         const auto seconds = ParseNumber<double>(value);
         // from_chars accepts "inf" and "nan" for a double, so the finite check is what turns them
         // away.
         if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0) {
             return BadValue(option, value, "a number of seconds, 0 or more");
         }
         options.seconds = seconds;
         return std::nullopt;
     }},
    {"--data-dir",
     [](std::string_view option, std::string_view value, RunOptions& options) -> std::optional<UsageError> {
         if (value.empty()) {
             return BadValue(option, value, "a directory");
         }
         // The path copies the characters, so the options do not depend on how long the argument
         // text lives.
         options.dataDirectory = value;
         return std::nullopt;
     }},
    {"--input",
     [](std::string_view option, std::string_view value, RunOptions& options) -> std::optional<UsageError> {
         if (value.empty()) {
             return BadValue(option, value, "a file");
         }
         options.inputScript = value;
         return std::nullopt;
     }},
    {"--fixed-step",
     [](std::string_view option, std::string_view value, RunOptions& options) -> std::optional<UsageError> {
         const auto seconds = ParseNumber<double>(value);
         // The range is tested before rounding, so missing, NaN and huge values become 0 and never
         // reach llround. The rounded value is tested again below: 0.0166667 gives 16,667
         // microseconds, while 0.0000001 rounds to 0 and is refused.
         const long long micros = seconds && *seconds > 0.0 && *seconds <= 1.0 ? std::llround(*seconds * 1e6) : 0;
         if (micros <= 0) {
             return BadValue(option, value, "a number of seconds from 0.000001 to 1");
         }
         options.fixedStep = std::chrono::microseconds(micros);
         return std::nullopt;
     }},
    {"--log-level",
     [](std::string_view option, std::string_view value, RunOptions& options) -> std::optional<UsageError> {
         for (const auto& [name, level] : kLogLevels) {
             if (value == name) {
                 options.logLevel = level;
                 return std::nullopt;
             }
         }
         return BadValue(option, value, "error, warn, info or debug");
     }},
};

}  // namespace

// The limits and defaults quoted here are enforced elsewhere in the code, so the text has to
// change with them.
const std::string_view kUsage =
    "Usage: tessera [--frames N] [--seconds S] [--data-dir DIR] [--input FILE] [--fixed-step S]\n"
    "               [--log-level LEVEL] [--window | --headless] [--help]\n"
    "Runs the game on the system clock until it quits, is interrupted, reaches a limit or ends its\n"
    "input script: in a window where there is a display (DISPLAY or WAYLAND_DISPLAY is set), else\n"
    "headless.\n"
    "\n"
    "  --frames N         stop after N frames\n"
    "  --seconds S        stop once S seconds of engine time have passed\n"
    "  --data-dir DIR     keep the saved preferences in DIR\n"
    "                     (default: $XDG_DATA_HOME/tessera, else ~/.local/share/tessera)\n"
    "  --input FILE       play the input script FILE, then stop (see README.md)\n"
    "  --fixed-step S     run on a manual clock, every frame S seconds long (0 < S <= 1), unpaced\n"
    "  --log-level LEVEL  print messages of LEVEL and above: error, warn, info (default) or debug\n"
    "  --window           open a window, drawn and paced to about 60 frames a second (unpaced on\n"
    "                     --fixed-step), with sound where there is a sound device\n"
    "  --headless         run without a window, even where there is a display\n"
    "  --help             show this text\n"
    "\n"
    "SIGINT, SIGTERM and SIGHUP stop it after the current frame; the preferences are saved.\n"
    "Exit status: 0 when it ran and saved; 1 when the configuration or the saved preferences cannot be\n"
    "used, the start-up fails, the window cannot be opened, an error escapes a frame, a step of the\n"
    "input script cannot be played, or the preferences could not be saved; 2 for a usage error or an\n"
    "input script that cannot be read.\n";

// Options are read from left to right, and a repeated value option replaces the earlier one.
// --help does not end the parse, so a bad option after it still gives an error.
std::variant<RunOptions, UsageError> ParseCommandLine(std::span<const std::string_view> arguments) {
    RunOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        if (option == "--help") {
            options.help = true;
            continue;
        }
        if (option == "--window" || option == "--headless") {
            const Presentation asked = option == "--window" ? Presentation::Window : Presentation::Headless;
            // Repeating the same flag is allowed; only the opposite one conflicts, in either
            // order.
            if (options.presentation != Presentation::Automatic && options.presentation != asked) {
                return UsageError{"--window and --headless cannot be given together"};
            }
            options.presentation = asked;
            continue;
        }
        const auto parse = kValueParsers.find(option);
        if (parse == kValueParsers.end()) {
            return UsageError{"unknown option '" + std::string(option) + "'"};
        }
        // Checked before the value is read, since the index below would otherwise run past the end
        // of the span.
        if (i + 1 == arguments.size()) {
            return UsageError{std::string(option) + " needs a value"};
        }
        // The next argument is taken as the value whatever it looks like, so "--input --help"
        // names a file called "--help". The increment skips it, and the loop then moves on to the
        // next option.
        if (auto error = parse->second(option, arguments[++i], options)) {
            return *std::move(error);
        }
    }
    return options;
}

bool OpensWindow(Presentation presentation, const char* display, const char* waylandDisplay) {
    const auto set = [](const char* variable) { return variable != nullptr && *variable != '\0'; };
    // A request for a window wins without looking at the display; Headless matches neither half
    // and gives false.
    return presentation == Presentation::Window ||
           (presentation == Presentation::Automatic && (set(display) || set(waylandDisplay)));
}

std::optional<std::filesystem::path> DefaultDataDirectory(const char* xdgDataHome, const char* home) {
    // An empty or relative value is not absolute, so it counts as unset and the home directory is
    // tried instead.
    if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "tessera";
    }
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "tessera";
    }
    return std::nullopt;
}

}  // namespace tessera
