/*
 * Collects log lines under a mutex; formatting is done before locking, and `Lines` returns a copy
 * that callers read without the lock.
 */
#include "platform/log/MemoryAppender.h"

namespace logging {

void MemoryAppender::Append(const LogEvent& event) {
    std::string line = formatter_.Format(event);
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
}

std::vector<std::string> MemoryAppender::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void MemoryAppender::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace logging
