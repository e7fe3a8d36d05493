#pragma once

namespace tessera {

// A configuration with members that the remote value "config" overwrites in memory.
class IRemoteConfig {
  public:
    virtual ~IRemoteConfig() = default;
    virtual void ActivateFetched() = 0;
};

}  // namespace tessera
