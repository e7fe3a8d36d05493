#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct ConsoleLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    friend bool operator==(const ConsoleLine&, const ConsoleLine&) = default;
};

// The engine console: one line per call, info and warnings to stdout, errors to stderr.
// Tests may keep a copy of the lines written while capturing. Safe to use from any thread: services
// log from worker threads.
class Console {
  public:
    void Log(std::string_view text);
    void LogWarning(std::string_view text);
    void LogError(std::string_view text);

    // Logs a line about an exception that escaped a callback as an error, and counts it.
    void ReportException(std::string_view text);
    // How many exceptions were reported, and the line of the first one (empty when none was).
    int reportedExceptions() const;
    std::string firstReportedException() const;

    // Lines less severe are neither written nor captured; Info (all) by default.
    void setMinimumLevel(LogLevel level);

    void setCapturing(bool capturing);
    std::vector<ConsoleLine> captured() const;
    void clearCaptured();

  private:
    void Write(LogLevel level, std::string_view text);

    mutable std::mutex mutex_;
    LogLevel minimumLevel_ = LogLevel::Info;
    bool capturing_ = false;
    std::vector<ConsoleLine> captured_;
    int reportedExceptions_ = 0;
    std::string firstReportedException_;
};

// Reports the exception as the error "Exception in <context>: <what>".
void LogException(Console& console, std::string_view context, std::exception_ptr exception);

// Runs `action`; an exception escaping it is reported and swallowed. Returns whether it completed.
template <class F>
bool RunLogged(Console& console, std::string_view context, F&& action) {
    try {
        std::forward<F>(action)();
        return true;
    } catch (...) {
        LogException(console, context, std::current_exception());
        return false;
    }
}

}  // namespace engine
