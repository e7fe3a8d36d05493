#pragma once

#include <string>

#include "platform/log/Appender.h"

namespace logging {

// "[LEVEL]" padded on the right to two more than the longest level name, a blank, the logger's
// name, ": " and the message, e.g. "[WARN]  tessera.AssetCache: missing".
class DefaultFormatter {
public:
    std::string Format(const LogEvent& event) const;
};

}  // namespace logging
