#pragma once

#include <cstdint>
#include <string>

namespace tessera {

class IAppConfig {
  public:
    virtual ~IAppConfig() = default;

    virtual std::int32_t TargetFrameRate() const = 0;
    // Reserved: nothing reads the two logging members.
    virtual const std::string& LoggingHost() const = 0;
    virtual std::int32_t LoggingPort() const = 0;
    virtual bool UseReachability() const = 0;  // remote value
    virtual const std::string& ReachabilityHost() const = 0;
    virtual float ReachabilityOnlineInterval() const = 0;
    virtual float ReachabilityOfflineInterval() const = 0;
};

}  // namespace tessera
