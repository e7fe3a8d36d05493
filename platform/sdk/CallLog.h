#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Logging.h"
#include "platform/sdk/Value.h"

namespace sdk {

// The calls made into one stand-in, in order. Each call is also written at debug level to the
// stand-in's logger, secrets as <secret>. Thread-safe.
class CallLog {
  public:
    explicit CallLog(std::string_view loggerName);

    void Record(std::string name, std::vector<Value> arguments = {});

    std::vector<Call> calls() const;
    // The calls of that name, in order.
    std::vector<Call> Named(std::string_view name) const;
    // The names of all calls, in order.
    std::vector<std::string> names() const;
    void Clear();

  private:
    const logging::Logger& logger_;
    mutable std::mutex lock_;
    std::vector<Call> calls_;
};

}  // namespace sdk
