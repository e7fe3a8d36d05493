#include "app/cli/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <span>
#include <system_error>

namespace tessera {
namespace {

using Kind = InputStep::Kind;

// The quoted flag outlives the quotes because it changes the meaning: a quoted "until" is no
// keyword and a quoted "120" is no number.
struct Token {
    std::string text{};
    bool quoted = false;
};

// A parse failure of the current line.
struct LineError {
    std::string message;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Tab counts as a blank, not a control character. Bytes from 0x80 up pass, so UTF-8 text is kept
// as it is; the cast stops them from being negative where char is signed.
bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

// Splits a line into words and quoted texts, up to a "#" outside quotes.
std::variant<std::vector<Token>, LineError> Tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (IsControl(c)) {
            return LineError{"control character " + std::to_string(static_cast<unsigned char>(c)) +
                             " in the line"};
        }
        if (IsBlank(c)) {
            ++i;
        } else if (c == '#') {
            // The rest of the line is not looked at, so even a control character is accepted
            // inside a comment.
            break;
        } else if (c == '"') {
            Token token{.quoted = true};
            // Starts after the opening quote. The end of the line is tested before each character
            // is read, so an unclosed text is reported and not read past.
            for (++i;; ++i) {
                if (i == line.size()) {
                    return LineError{"a quoted text is not closed"};
                }
                if (line[i] == '"') {
                    break;
                }
                // A backslash is dropped only before a quote or another backslash: a\"b becomes
                // a"b, while C:\dir keeps its backslash.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    ++i;
                } else if (IsControl(line[i])) {
                    return LineError{"control character " +
                                     std::to_string(static_cast<unsigned char>(line[i])) + " in the line"};
                }
                token.text += line[i];
            }
            ++i;
            // Stops "ab"cd from being read silently as two tokens; a comment may follow the
            // closing quote directly.
            if (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
                return LineError{"a quoted text must be followed by a space"};
            }
            tokens.push_back(std::move(token));
        } else {
            Token token;
            // The branches above have ruled out each character that ends a word, so at least one
            // is consumed and the outer loop moves on. A word also ends at a quote, so text"hi"
            // gives two tokens without a space.
            while (i < line.size() && !IsBlank(line[i]) && line[i] != '#' && line[i] != '"' &&
                   !IsControl(line[i])) {
                token.text += line[i++];
            }
            tokens.push_back(std::move(token));
        }
    }
    return tokens;
}

// Quoted tokens are refused, which lets a script name an object "120" by quoting it. Infinity and
// NaN are refused as well.
template <class Number>
std::optional<Number> ParseFinite(const Token& token) {
    if (token.quoted) {
        return std::nullopt;
    }
    Number value{};
    const char* end = token.text.data() + token.text.size();
    const auto [stop, error] = std::from_chars(token.text.data(), end, value);
    if (error != std::errc{} || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::variant<std::int64_t, LineError> ParseSeconds(const Token& token) {
    const auto seconds = ParseFinite<double>(token);
    if (!seconds || *seconds < 0.0 || *seconds > kMaxWaitSeconds) {
        return LineError{"'" + token.text + "' is no number of seconds from 0 to " +
                         std::to_string(static_cast<int>(kMaxWaitSeconds))};
    }
    // Rounded to whole microseconds: 0.5 gives 500,000. The longest wait gives 86,400,000,000,
    // which needs the 64-bit type.
    return std::llround(*seconds * 1e6);
}

// X Y in pixels, or an object's name.
std::variant<InputStep, LineError> ParsePointer(Kind kind, std::span<const Token> arguments) {
    InputStep step{.kind = kind};
    // A lone argument is a name unless it reads as a number, so "tap 120" is an error for want of
    // Y, while "tap "120"" looks for an object of that name.
    if (arguments.size() == 1 && !ParseFinite<double>(arguments[0])) {
        step.objectName = arguments[0].text;
        if (step.objectName.empty()) {
            return LineError{"the object's name is empty"};
        }
        return step;
    }
    if (arguments.size() == 2) {
        const auto x = ParseFinite<float>(arguments[0]);
        const auto y = ParseFinite<float>(arguments[1]);
        if (x && y) {
            step.point = math::Vector2{*x, *y};
            return step;
        }
    }
    return LineError{"expected a screen point X Y in pixels or an object's name"};
}

std::variant<InputStep, LineError> ParseWait(std::span<const Token> arguments) {
    // "until" is a keyword only without quotes. When it stands alone it skips the seconds branch
    // and gets the usage message below.
    const bool until = !arguments.empty() && !arguments[0].quoted && arguments[0].text == "until";
    if (arguments.size() == 1 && !until) {
        const auto micros = ParseSeconds(arguments[0]);
        if (const auto* error = std::get_if<LineError>(&micros)) {
            return *error;
        }
        return InputStep{.kind = Kind::Wait, .micros = std::get<std::int64_t>(micros)};
    }
    // The size is tested first, so the third argument is read only when there are four.
    const bool within = arguments.size() == 4 && !arguments[2].quoted && arguments[2].text == "within";
    if (!until || (arguments.size() != 2 && !within)) {
        return LineError{"expected 'wait SECONDS' or 'wait until NAME [within SECONDS]'"};
    }
    // At least two arguments are certain here. The default time-out stands unless "within"
    // replaces it below.
    InputStep step{.kind = Kind::WaitUntil, .objectName = arguments[1].text, .micros = kDefaultWaitUntilMicros};
    if (step.objectName.empty()) {
        return LineError{"the object's name is empty"};
    }
    if (within) {
        const auto micros = ParseSeconds(arguments[3]);
        if (const auto* error = std::get_if<LineError>(&micros)) {
            return *error;
        }
        step.micros = std::get<std::int64_t>(micros);
    }
    return step;
}

// Needs at least one token, as it takes the first as the command; ParseInputScript skips lines
// that have none. The arguments are a view into the tokens and are copied into the step.
std::variant<InputStep, LineError> ParseStep(const std::vector<Token>& tokens) {
    const Token& command = tokens.front();
    const std::span<const Token> arguments = std::span(tokens).subspan(1);
    const auto bare = [&](Kind kind) -> std::variant<InputStep, LineError> {
        if (!arguments.empty()) {
            return LineError{"'" + command.text + "' takes nothing after it"};
        }
        return InputStep{.kind = kind};
    };
    if (command.quoted) {
        return LineError{"a line starts with a command, not a quoted text"};
    }
    if (command.text == "down") {
        return ParsePointer(Kind::Down, arguments);
    }
    if (command.text == "up") {
        return ParsePointer(Kind::Up, arguments);
    }
    if (command.text == "drag") {
        return ParsePointer(Kind::Drag, arguments);
    }
    if (command.text == "tap") {
        return ParsePointer(Kind::Tap, arguments);
    }
    if (command.text == "back") {
        return bare(Kind::Back);
    }
    if (command.text == "space") {
        return bare(Kind::Space);
    }
    if (command.text == "quit") {
        return bare(Kind::Quit);
    }
    if (command.text == "wait") {
        return ParseWait(arguments);
    }
    if (command.text == "text") {
        // The quotes are required, but the text between them may be empty.
        if (arguments.size() != 1 || !arguments[0].quoted) {
            return LineError{"expected 'text \"TEXT\"'"};
        }
        return InputStep{.kind = Kind::Text, .text = arguments[0].text};
    }
    if (command.text == "screenshot") {
        if (arguments.size() != 1 || arguments[0].text.empty()) {
            return LineError{"expected 'screenshot FILE'"};
        }
        return InputStep{.kind = Kind::Screenshot, .file = arguments[0].text};
    }
    return LineError{"unknown command '" + command.text + "'"};
}

}  // namespace

std::variant<InputScript, InputScriptError> ParseInputScript(std::string_view text) {
    InputScript script;
    int lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        // find gives npos on a last line without a newline, and min turns that into the end of the
        // text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        // Steps over the newline. For "quit" and a newline, end is 4 and start becomes 5, the size
        // of the text, so no empty extra line is counted.
        start = end + 1;
        ++lineNumber;
        // Accepts Windows line endings; a carriage return left in place would be refused as a
        // control character.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const auto tokens = Tokenize(line);
        if (const auto* error = std::get_if<LineError>(&tokens)) {
            return InputScriptError{lineNumber, error->message};
        }
        if (std::get<std::vector<Token>>(tokens).empty()) {
            continue;
        }
        auto step = ParseStep(std::get<std::vector<Token>>(tokens));
        if (const auto* error = std::get_if<LineError>(&step)) {
            return InputScriptError{lineNumber, error->message};
        }
        // Set here because ParseStep does not know the line; the player uses it to report a step
        // that fails.
        std::get<InputStep>(step).line = lineNumber;
        script.steps.push_back(std::move(std::get<InputStep>(step)));
    }
    return script;
}

std::variant<InputScript, InputScriptError> LoadInputScript(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Refusing anything but a regular file before opening it avoids waiting on a named pipe that
    // has no writer.
    if (error || !std::filesystem::is_regular_file(status)) {
        return InputScriptError{0, std::filesystem::exists(status) ? "not a regular file" : "no such file"};
    }
    // One byte more than allowed tells a file that is too large.
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return InputScriptError{0, "cannot be opened"};
    }
    std::string text(kMaxInputScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags, which is the normal case, so
    // only bad() counts as a read error.
    if (in.bad()) {
        return InputScriptError{0, "cannot be read"};
    }
    // Cut to the bytes actually read. A file of exactly 1,048,576 bytes passes, and one more byte
    // fills the buffer and fails the check below.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxInputScriptBytes) {
        return InputScriptError{0, "larger than " + std::to_string(kMaxInputScriptBytes) + " bytes"};
    }
    return ParseInputScript(text);
}

}  // namespace tessera
