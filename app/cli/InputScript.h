#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/Vector.h"

namespace tessera {

// One line of an input script: what is done, and where or for how long.
struct InputStep {
    enum class Kind { Down, Up, Drag, Tap, Back, Space, Text, Wait, WaitUntil, Screenshot, Quit };

    Kind kind = Kind::Quit;
    int line = 0;
    // Down, Up, Drag, Tap: the screen point in pixels, or none for the centre of `objectName`.
    std::optional<math::Vector2> point{};
    // Pointer steps without a point, and WaitUntil: the scene object's name.
    std::string objectName{};
    // Text: what is typed.
    std::string text{};
    // Wait: how long; WaitUntil: how long at most.
    std::int64_t micros = 0;
    // Screenshot: the picture's file.
    std::filesystem::path file{};

    friend bool operator==(const InputStep&, const InputStep&) = default;
};

struct InputScript {
    std::vector<InputStep> steps;
};

struct InputScriptError {
    int line = 0;  // 0 when the script could not be read at all
    std::string message;
};

// The longest wait a script may ask for, and the time-out of a "wait until" that names none.
inline constexpr double kMaxWaitSeconds = 86'400.0;
inline constexpr std::int64_t kDefaultWaitUntilMicros = 30'000'000;

// Reads a script, one step per line:
//   down|up|drag|tap  X Y | NAME       pointer at a screen point in pixels, or at a named object's centre
//   back | space                       the back key, the space key
//   text "TEXT"                        typed text (\" and \\ inside the quotes)
//   wait SECONDS                       engine time passes
//   wait until NAME [within SECONDS]   an active object of that name appears (default 30 s)
//   screenshot FILE                    the window's picture of the frame, as a BMP file
//   quit                               the session ends
// NAME and FILE are a word or a quoted text; "#" starts a comment; blank lines are skipped.
std::variant<InputScript, InputScriptError> ParseInputScript(std::string_view text);

// Reads and parses a script file (a regular file of at most kMaxInputScriptBytes).
inline constexpr std::uintmax_t kMaxInputScriptBytes = 1 << 20;
std::variant<InputScript, InputScriptError> LoadInputScript(const std::filesystem::path& path);

}  // namespace tessera
