#pragma once

#include <memory>
#include <string_view>

#include "platform/ecs/Systems.h"
#include "platform/log/Appender.h"

namespace tessera {

// The kinds of entries the engine console reports.
enum class EngineLogType { Error, Assert, Warning, Log, Exception };

// Routes the logging facade to the engine console.
class LoggingSystem final : public ecs::IInitializeSystem {
  public:
    LoggingSystem() = default;
    LoggingSystem(const LoggingSystem&) = delete;
    LoggingSystem& operator=(const LoggingSystem&) = delete;
    // Takes its appender off the facade again.
    ~LoggingSystem() override;

    // Adds one appender that writes every message with the default formatter to the engine console.
    void Initialize() override;

    // Hands an engine console entry to the facade: errors, warnings and exceptions with their stack
    // trace, asserts as info, plain lines as debug.
    static void OnLog(std::string_view condition, std::string_view stacktrace, EngineLogType type);

  private:
    std::shared_ptr<logging::IAppender> _appender;
};

}  // namespace tessera
