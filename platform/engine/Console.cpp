/*
 * Writes each log line to stdout or stderr under one mutex, so that lines from different threads
 * do not mix, and keeps a copy while capturing. Every line passes through Write, which applies the
 * level filter. Exceptions come in through LogException, which turns them into text, and
 * ReportException, which counts them before logging.
 */
#include "platform/engine/Console.h"

#include <cstdio>

namespace engine {

void Console::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Console::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Console::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Console::ReportException(std::string_view text) {
    {
        // The inner block releases the lock before LogError, because Write locks the same mutex
        // and std::mutex must not be locked twice by one thread.
        const std::lock_guard guard(mutex_);
        if (reportedExceptions_++ == 0) {
            firstReportedException_ = text;
        }
    }
    LogError(text);
}

int Console::reportedExceptions() const {
    const std::lock_guard guard(mutex_);
    return reportedExceptions_;
}

std::string Console::firstReportedException() const {
    const std::lock_guard guard(mutex_);
    return firstReportedException_;
}

void Console::setMinimumLevel(LogLevel level) {
    const std::lock_guard guard(mutex_);
    minimumLevel_ = level;
}

void Console::setCapturing(bool capturing) {
    const std::lock_guard guard(mutex_);
    capturing_ = capturing;
}

std::vector<ConsoleLine> Console::captured() const {
    // The lock covers the copying, so the caller gets a list that other threads can no longer
    // change.
    const std::lock_guard guard(mutex_);
    return captured_;
}

void Console::clearCaptured() {
    const std::lock_guard guard(mutex_);
    captured_.clear();
}

void Console::Write(LogLevel level, std::string_view text) {
    const std::lock_guard guard(mutex_);
    if (level < minimumLevel_) {
        return;
    }
    std::FILE* stream = level == LogLevel::Error ? stderr : stdout;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    // Flushed after each line, so that the line is not left in the stream's buffer if the process
    // dies next.
    std::fflush(stream);
    if (capturing_) {
        captured_.push_back({level, std::string(text)});
    }
}

void LogException(Console& console, std::string_view context, std::exception_ptr exception) {
    std::string message = "Exception in " + std::string(context) + ": ";
    try {
        // Rethrowing is how the type behind the pointer is found; the pointer must not be null.
        // Something thrown that is no std::exception, such as an int, gets the fixed text.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        message += e.what();
    } catch (...) {
        message += "unknown exception";
    }
    console.ReportException(message);
}

}  // namespace engine
