/*
 * Connects the logging facade and the engine console in both directions. Initialize registers an
 * appender that carries facade messages to the console, and the destructor takes the same object
 * off again. The static OnLog carries console entries into the facade under this system's own
 * logger and needs no instance.
 */
#include "app/services/logging/LoggingSystem.h"

#include <string>

#include "app/services/logging/EngineConsoleAppender.h"
#include "platform/log/DefaultFormatter.h"
#include "platform/log/Logging.h"

namespace tessera {
namespace {

const logging::Logger& Log() { return logging::GetLogger("tessera.LoggingSystem"); }

std::string WithStacktrace(std::string_view condition, std::string_view stacktrace) {
    std::string text(condition);
    text += '\n';
    text += stacktrace;
    return text;
}

}  // namespace

LoggingSystem::~LoggingSystem() {
    // The appender is null when Initialize never ran, and then there is nothing to remove.
    if (_appender) {
        logging::RemoveAppender(_appender);
    }
}

// Meant to run once per instance, since _appender remembers a single registration for the
// destructor.
void LoggingSystem::Initialize() {
    _appender = std::make_shared<EngineConsoleAppender>(logging::DefaultFormatter());
    logging::AddAppender(_appender);
}

void LoggingSystem::OnLog(std::string_view condition, std::string_view stacktrace, EngineLogType type) {
    switch (type) {
        case EngineLogType::Error:
            Log().Error(WithStacktrace(condition, stacktrace));
            return;
        case EngineLogType::Assert:
            Log().Info(condition);
            return;
        case EngineLogType::Warning:
            Log().Warn(WithStacktrace(condition, stacktrace));
            return;
        case EngineLogType::Log:
            Log().Debug(condition);
            return;
        case EngineLogType::Exception:
            Log().Fatal(WithStacktrace(condition, stacktrace));
            return;
    }
}

}  // namespace tessera
