/*
 * Defines the log levels and their names; their order matters, because levels are compared by
 * severity and index the name table.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace logging {

enum class LogLevel { On, Trace, Debug, Info, Warn, Error, Fatal, Off };

inline constexpr std::array<std::string_view, 8> kLevelNames = {
    "On", "Trace", "Debug", "Info", "Warn", "Error", "Fatal", "Off"};

constexpr std::string_view LevelName(LogLevel level) {
    return kLevelNames[static_cast<std::size_t>(level)];
}

}  // namespace logging
