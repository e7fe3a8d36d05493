/*
 * Formats each event before taking the lock, so threads wait for one another only while a line is
 * written.
 */
#include "app/services/logging/EngineConsoleAppender.h"

#include "platform/engine/Host.h"

namespace tessera {

void EngineConsoleAppender::Append(const logging::LogEvent& event) {
    const std::string line = _formatter.Format(event);
    const std::lock_guard guard(_lock);
    if (engine::Host* host = engine::Host::current()) {
        host->console().Log(line);
    }
}

}  // namespace tessera
