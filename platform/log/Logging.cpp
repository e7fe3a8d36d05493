#include "platform/log/Logging.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace logging {
namespace {

using AppenderList = std::vector<std::shared_ptr<IAppender>>;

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

    std::shared_ptr<const AppenderList> Appenders() {
        std::lock_guard lock(mutex_);
        return appenders_;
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
};

// Never destroyed, so that loggers stay usable from static destructors.
Registry& TheRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

void Logger::Log(LogLevel level, std::string_view message) const {
    const LogEvent event{level, name_, message};
    const auto appenders = TheRegistry().Appenders();
    for (const auto& appender : *appenders) {
        appender->Append(event);
    }
}

const Logger& GetLogger(std::string_view name) { return TheRegistry().GetLogger(name); }

void AddAppender(std::shared_ptr<IAppender> appender) {
    TheRegistry().ChangeAppenders([&](AppenderList& list) { list.push_back(std::move(appender)); });
}

void RemoveAppender(const std::shared_ptr<IAppender>& appender) {
    TheRegistry().ChangeAppenders([&](AppenderList& list) { std::erase(list, appender); });
}

void ClearAppenders() {
    TheRegistry().ChangeAppenders([](AppenderList& list) { list.clear(); });
}

}  // namespace logging
