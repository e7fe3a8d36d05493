#pragma once

#include <fmt/core.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log/Appender.h"

// The logging facade: named loggers that hand every message to the registered appenders.
// Thread-safe. With no appender, messages go nowhere, unless they are held (see below).
namespace logging {

class Logger {
public:
    explicit Logger(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    void Log(LogLevel level, std::string_view message) const;

    void Debug(std::string_view message) const { Log(LogLevel::Debug, message); }
    void Info(std::string_view message) const { Log(LogLevel::Info, message); }
    void Warn(std::string_view message) const { Log(LogLevel::Warn, message); }
    void Error(std::string_view message) const { Log(LogLevel::Error, message); }
    void Fatal(std::string_view message) const { Log(LogLevel::Fatal, message); }

    template <typename... Args>
        requires(sizeof...(Args) > 0)
    void Debug(fmt::format_string<Args...> format, Args&&... args) const {
        Log(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
        requires(sizeof...(Args) > 0)
    void Info(fmt::format_string<Args...> format, Args&&... args) const {
        Log(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
        requires(sizeof...(Args) > 0)
    void Warn(fmt::format_string<Args...> format, Args&&... args) const {
        Log(LogLevel::Warn, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
        requires(sizeof...(Args) > 0)
    void Error(fmt::format_string<Args...> format, Args&&... args) const {
        Log(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
        requires(sizeof...(Args) > 0)
    void Fatal(fmt::format_string<Args...> format, Args&&... args) const {
        Log(LogLevel::Fatal, fmt::format(format, std::forward<Args>(args)...));
    }

private:
    std::string name_;
};

// The logger of that name, created on first use; the reference stays valid for the whole run.
const Logger& GetLogger(std::string_view name);

// Messages less severe than the minimum level are dropped; by default none is.
void SetMinimumLevel(LogLevel level);
LogLevel MinimumLevel();

void AddAppender(std::shared_ptr<IAppender> appender);
void RemoveAppender(const std::shared_ptr<IAppender>& appender);
void ClearAppenders();

// From now on, messages logged while no appender is registered are held, the first `limit` of them,
// and handed to the next appender added, in order, followed by a warning that counts the messages
// beyond the limit. A limit of 0 stops holding and drops the messages held.
void HoldMessagesWhileNoAppender(std::size_t limit);

}  // namespace logging
