#pragma once

#include <string_view>

#include "platform/log/LogLevel.h"

namespace logging {

// One message as the loggers hand it to the appenders; the views live only during the call.
struct LogEvent {
    LogLevel level;
    std::string_view loggerName;
    std::string_view message;
};

// Receives every message of every logger. May be called from any thread, and may itself log
// or change the list of appenders.
class IAppender {
public:
    virtual ~IAppender() = default;
    virtual void Append(const LogEvent& event) = 0;
};

}  // namespace logging
