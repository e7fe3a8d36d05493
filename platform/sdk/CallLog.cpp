/*
 * Keeps the calls in a vector guarded by a mutex and writes each to the logger as it is recorded.
 * The readers return copies, so their results stay valid while other threads record or clear.
 */
#include "platform/sdk/CallLog.h"

#include <utility>

namespace sdk {

CallLog::CallLog(std::string_view loggerName) : logger_(logging::GetLogger(loggerName)) {}

void CallLog::Record(std::string name, std::vector<Value> arguments) {
    Call call{std::move(name), std::move(arguments)};
    // Logged before the move below empties the call, and outside the lock so that formatting and
    // output do not block other threads.
    logger_.Debug(ToString(call));
    const std::lock_guard guard(lock_);
    calls_.push_back(std::move(call));
}

std::vector<Call> CallLog::calls() const {
    const std::lock_guard guard(lock_);
    return calls_;
}

std::vector<Call> CallLog::Named(std::string_view name) const {
    const std::lock_guard guard(lock_);
    std::vector<Call> named;
    for (const Call& call : calls_) {
        if (call.name == name) {
            named.push_back(call);
        }
    }
    return named;
}

std::vector<std::string> CallLog::names() const {
    const std::lock_guard guard(lock_);
    std::vector<std::string> names;
    for (const Call& call : calls_) {
        names.push_back(call.name);
    }
    return names;
}

void CallLog::Clear() {
    const std::lock_guard guard(lock_);
    calls_.clear();
}

}  // namespace sdk
