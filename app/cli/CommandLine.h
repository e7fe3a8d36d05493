#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/log/LogLevel.h"

namespace tessera {

// Where the game is shown: in a window where there is a display (Automatic), or always in one, or
// never.
enum class Presentation { Automatic, Window, Headless };

// How the game is to run.
struct RunOptions {
    std::optional<int> frames;            // stop after this many frames
    std::optional<double> seconds;        // stop once this much engine time has passed
    std::filesystem::path dataDirectory;  // empty: the default data directory
    std::filesystem::path inputScript;    // empty: no scripted input
    // Frames of this length on a manual clock, unpaced; none: the system clock.
    std::optional<std::chrono::microseconds> fixedStep;
    logging::LogLevel logLevel = logging::LogLevel::Info;  // the least severe level printed
    Presentation presentation = Presentation::Automatic;
    bool help = false;
};

struct UsageError {
    std::string message;
};

extern const std::string_view kUsage;

// Parses the arguments that follow the program name.
std::variant<RunOptions, UsageError> ParseCommandLine(std::span<const std::string_view> arguments);

// Whether the game opens a window: asked to, or left to choose and there is a display (the
// DISPLAY or WAYLAND_DISPLAY variable is set and not empty; null stands for an unset variable).
bool OpensWindow(Presentation presentation, const char* display, const char* waylandDisplay);

// $XDG_DATA_HOME/tessera when that is an absolute path, else $HOME/.local/share/tessera; nothing
// when neither variable gives a directory. Null stands for an unset variable.
std::optional<std::filesystem::path> DefaultDataDirectory(const char* xdgDataHome, const char* home);

}  // namespace tessera
