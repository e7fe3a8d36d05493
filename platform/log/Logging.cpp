#include "platform/log/Logging.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace logging {
namespace {

using AppenderList = std::vector<std::shared_ptr<IAppender>>;

// A message kept until an appender is there; owns what the event only points at.
struct HeldMessage {
    LogLevel level;
    std::string loggerName;
    std::string message;
};

struct HeldMessages {
    std::vector<HeldMessage> messages;
    std::size_t dropped = 0;
};

// The appender list is copied on change and shared with the messages in flight, so appenders
// are called outside the lock and may log or change the list themselves.
class Registry {
public:
    const Logger& GetLogger(std::string_view name) {
        std::lock_guard lock(mutex_);
        auto found = loggers_.find(name);
        if (found == loggers_.end()) {
            found = loggers_.emplace(std::string(name), Logger(std::string(name))).first;
        }
        return found->second;
    }

    // The appenders for the event; when there are none, the event is held if messages are held.
    std::shared_ptr<const AppenderList> AppendersOrHold(const LogEvent& event) {
        std::lock_guard lock(mutex_);
        if (appenders_->empty() && holdLimit_ > 0) {
            if (held_.messages.size() < holdLimit_) {
                held_.messages.push_back(
                    {event.level, std::string(event.loggerName), std::string(event.message)});
            } else {
                ++held_.dropped;
            }
        }
        return appenders_;
    }

    // Adds the appender and gives it the messages held until now.
    void Add(std::shared_ptr<IAppender> appender) {
        HeldMessages held;
        ChangeAppenders([&](AppenderList& list) {
            list.push_back(appender);
            held = std::exchange(held_, {});
        });
        for (const HeldMessage& message : held.messages) {
            appender->Append({message.level, message.loggerName, message.message});
        }
        if (held.dropped > 0) {
            const std::string note =
                std::to_string(held.dropped) + " more messages logged before any appender were dropped";
            appender->Append({LogLevel::Warn, "logging", note});
        }
    }

    void Hold(std::size_t limit) {
        std::lock_guard lock(mutex_);
        holdLimit_ = limit;
        if (limit == 0) {
            held_ = {};
        }
    }

    template <typename Change>
    void ChangeAppenders(Change change) {
        std::lock_guard lock(mutex_);
        auto changed = std::make_shared<AppenderList>(*appenders_);
        change(*changed);
        appenders_ = std::move(changed);
    }

private:
    std::mutex mutex_;
    std::map<std::string, Logger, std::less<>> loggers_;
    std::shared_ptr<const AppenderList> appenders_ = std::make_shared<AppenderList>();
    std::size_t holdLimit_ = 0;
    HeldMessages held_;
};

std::atomic<LogLevel> minimumLevel{LogLevel::On};

// Never destroyed, so that loggers stay usable from static destructors.
Registry& TheRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

void Logger::Log(LogLevel level, std::string_view message) const {
    if (level < minimumLevel.load(std::memory_order_relaxed)) {
        return;
    }
    const LogEvent event{level, name_, message};
    const auto appenders = TheRegistry().AppendersOrHold(event);
    for (const auto& appender : *appenders) {
        appender->Append(event);
    }
}

const Logger& GetLogger(std::string_view name) { return TheRegistry().GetLogger(name); }

void SetMinimumLevel(LogLevel level) { minimumLevel.store(level, std::memory_order_relaxed); }

LogLevel MinimumLevel() { return minimumLevel.load(std::memory_order_relaxed); }

void AddAppender(std::shared_ptr<IAppender> appender) { TheRegistry().Add(std::move(appender)); }

void RemoveAppender(const std::shared_ptr<IAppender>& appender) {
    TheRegistry().ChangeAppenders([&](AppenderList& list) { std::erase(list, appender); });
}

void ClearAppenders() {
    TheRegistry().ChangeAppenders([](AppenderList& list) { list.clear(); });
}

void HoldMessagesWhileNoAppender(std::size_t limit) { TheRegistry().Hold(limit); }

}  // namespace logging
