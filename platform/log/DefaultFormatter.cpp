/*
 * Builds one log line from an event. The width of the level column is computed at compile time
 * from `kLevelNames`, so a longer name widens it.
 */
#include "platform/log/DefaultFormatter.h"

#include <algorithm>
#include <cctype>

namespace logging {
namespace {

constexpr std::size_t LongestLevelName() {
    std::size_t longest = 0;
    for (std::string_view name : kLevelNames) {
        longest = std::max(longest, name.size());
    }
    return longest;
}

// Five letters and two brackets make 7: "[WARN]" gets one blank of padding, "[ERROR]" none.
constexpr std::size_t kBracketedWidth = LongestLevelName() + 2;

}  // namespace

std::string DefaultFormatter::Format(const LogEvent& event) const {
    std::string line = "[";
    for (char c : LevelName(event.level)) {
        line += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    line += ']';
    line.resize(std::max(line.size(), kBracketedWidth), ' ');
    line += ' ';
    line += event.loggerName;
    line += ": ";
    line += event.message;
    return line;
}

}  // namespace logging
