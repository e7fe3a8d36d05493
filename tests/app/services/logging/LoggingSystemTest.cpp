/*
 * Follows log messages between the logging facade and the engine console. In one direction an
 * initialized LoggingSystem writes facade messages to the console of the living host; in the
 * other, OnLog() turns engine entries into facade messages. The fixture supplies a host whose
 * console captures its lines, while the test without the fixture controls when a host exists.
 */
#include "app/services/logging/LoggingSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Host.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LoggingSystemTest : public ::testing::Test {
  protected:
    LoggingSystemTest() { host.console().setCapturing(true); }

    // The clock is declared first because the host is constructed with it and must be destroyed
    // before it.
    engine::ManualClock clock;
    engine::Host host{clock};
};

struct LevelCase {
    logging::LogLevel level;
    std::string line;
};

TEST_F(LoggingSystemTest, WritesEveryLevelAsAnOrdinaryConsoleLine) {
    // The level name is padded to a common width, so INFO and WARN are followed by two spaces.
    const LevelCase cases[] = {
        {logging::LogLevel::Debug, "[DEBUG] tessera.Test: message"},
        {logging::LogLevel::Info, "[INFO]  tessera.Test: message"},
        {logging::LogLevel::Warn, "[WARN]  tessera.Test: message"},
        {logging::LogLevel::Error, "[ERROR] tessera.Test: message"},
        {logging::LogLevel::Fatal, "[FATAL] tessera.Test: message"},
    };
    LoggingSystem system;
    system.Initialize();
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Capturing accumulates, so the line of the previous level has to be cleared before an
        // exact match.
        host.console().clearCaptured();
        logging::GetLogger("tessera.Test").Log(c.level, "message");
        // The console entry has the engine level Info for Fatal as well; the real level appears
        // only in the text.
        EXPECT_THAT(host.console().captured(),
                    ElementsAre(engine::ConsoleLine{engine::LogLevel::Info, c.line}));
    }
}

TEST_F(LoggingSystemTest, AddsNothingBeforeInitializeAndRemovesItsAppenderWhenGone) {
    // The optional lets the test destroy the system halfway and log once more afterwards.
    auto system = std::make_optional<LoggingSystem>();
    logging::GetLogger("tessera.Test").Info("before");
    system->Initialize();
    logging::GetLogger("tessera.Test").Info("during");
    system.reset();
    logging::GetLogger("tessera.Test").Info("after");

    EXPECT_THAT(host.console().captured(),
                ElementsAre(engine::ConsoleLine{engine::LogLevel::Info, "[INFO]  tessera.Test: during"}));
}

// The system is initialized before a host exists, yet the second message reaches the new host, so
// the host is looked up when a message is written. The first message is lost, not held back for
// later.
TEST(LoggingSystemWithoutHostTest, DropsMessagesWhileNoHostIsAlive) {
    LoggingSystem system;
    system.Initialize();
    logging::GetLogger("tessera.Test").Info("nobody listens");
    engine::ManualClock clock;
    engine::Host host(clock);
    host.console().setCapturing(true);
    logging::GetLogger("tessera.Test").Info("heard");
    EXPECT_THAT(host.console().captured(),
                ElementsAre(engine::ConsoleLine{engine::LogLevel::Info, "[INFO]  tessera.Test: heard"}));
}

struct EngineEntryCase {
    EngineLogType type;
    std::string line;
};

TEST_F(LoggingSystemTest, OnLogMapsEngineEntriesToTheFacade) {
    // The trace follows on a new line for Error, Warning and Exception. Assert and Log carry the
    // condition alone, and Assert arrives as mere Info.
    const EngineEntryCase cases[] = {
        {EngineLogType::Error, "[ERROR] tessera.LoggingSystem: condition\ntrace"},
        {EngineLogType::Assert, "[INFO]  tessera.LoggingSystem: condition"},
        {EngineLogType::Warning, "[WARN]  tessera.LoggingSystem: condition\ntrace"},
        {EngineLogType::Log, "[DEBUG] tessera.LoggingSystem: condition"},
        {EngineLogType::Exception, "[FATAL] tessera.LoggingSystem: condition\ntrace"},
    };
    const auto memory = std::make_shared<logging::MemoryAppender>();
    logging::AddAppender(memory);
    for (const EngineEntryCase& c : cases) {
        SCOPED_TRACE(c.line);
        memory->Clear();
        // OnLog() is static and needs no initialized system; the memory appender receives the
        // result directly.
        LoggingSystem::OnLog("condition", "trace", c.type);
        EXPECT_THAT(memory->Lines(), ElementsAre(c.line));
    }
    logging::RemoveAppender(memory);
    // With no LoggingSystem initialized in this test, nothing forwards the facade's messages back
    // to the console.
    EXPECT_THAT(host.console().captured(), IsEmpty());
}

}  // namespace
}  // namespace tessera
