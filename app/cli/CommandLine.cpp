#include "app/cli/CommandLine.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tessera {
namespace {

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

UsageError BadValue(std::string_view option, std::string_view value, std::string_view expected) {
    return {"invalid value '" + std::string(value) + "' for " + std::string(option) + ": expected " +
            std::string(expected)};
}

}  // namespace

const std::string_view kUsage =
    "Usage: tessera [--frames N] [--seconds S] [--data-dir DIR] [--help]\n"
    "Runs the game headless on the system clock until it quits, is interrupted or reaches a limit.\n"
    "\n"
    "  --frames N      stop after N frames\n"
    "  --seconds S     stop once S seconds of engine time have passed\n"
    "  --data-dir DIR  keep the saved preferences in DIR\n"
    "                  (default: $XDG_DATA_HOME/tessera, else ~/.local/share/tessera)\n"
    "  --help          show this text\n"
    "\n"
    "SIGINT, SIGTERM and SIGHUP stop it after the current frame; the preferences are saved.\n"
    "Exit status: 0 when it ran and saved; 1 when the configuration or the saved preferences cannot be\n"
    "used, the start-up fails, an error escapes a frame, or the preferences could not be saved; 2 for a\n"
    "usage error.\n";

std::variant<RunOptions, UsageError> ParseCommandLine(std::span<const std::string_view> arguments) {
    RunOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        if (option == "--help") {
            options.help = true;
            continue;
        }
        if (option != "--frames" && option != "--seconds" && option != "--data-dir") {
            return UsageError{"unknown option '" + std::string(option) + "'"};
        }
        if (i + 1 == arguments.size()) {
            return UsageError{std::string(option) + " needs a value"};
        }
        const std::string_view value = arguments[++i];
        if (option == "--frames") {
            const auto frames = ParseNumber<int>(value);
            if (!frames || *frames < 0) {
                return BadValue(option, value, "a whole number of frames, 0 or more");
            }
            options.frames = frames;
        } else if (option == "--seconds") {
            const auto seconds = ParseNumber<double>(value);
            if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0) {
                return BadValue(option, value, "a number of seconds, 0 or more");
            }
            options.seconds = seconds;
        } else {
            if (value.empty()) {
                return BadValue(option, value, "a directory");
            }
            options.dataDirectory = value;
        }
    }
    return options;
}

std::optional<std::filesystem::path> DefaultDataDirectory(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "tessera";
    }
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "tessera";
    }
    return std::nullopt;
}

}  // namespace tessera
