#pragma once

#include <mutex>

#include "platform/log/Appender.h"
#include "platform/log/DefaultFormatter.h"

namespace tessera {

// Writes every message, formatted, to the console of the live engine host as an ordinary log line,
// whatever its level. Messages logged while no host is alive are dropped.
class EngineConsoleAppender final : public logging::IAppender {
  public:
    explicit EngineConsoleAppender(logging::DefaultFormatter formatter) : _formatter(formatter) {}

    void Append(const logging::LogEvent& event) override;

  private:
    const logging::DefaultFormatter _formatter;
    std::mutex _lock;  // messages may come from any thread; the console is written one line at a time
};

}  // namespace tessera
