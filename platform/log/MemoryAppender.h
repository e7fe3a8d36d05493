#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/log/Appender.h"
#include "platform/log/DefaultFormatter.h"

namespace logging {

// Keeps every message as a line of the default formatter, for tests to read back.
class MemoryAppender final : public IAppender {
public:
    void Append(const LogEvent& event) override;

    std::vector<std::string> Lines() const;
    void Clear();

private:
    DefaultFormatter formatter_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace logging
