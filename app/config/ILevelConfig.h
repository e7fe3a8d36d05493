#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

class ILevelConfig {
  public:
    virtual ~ILevelConfig() = default;

    // Asset names of the level templates, in level order.
    virtual const std::vector<std::string>& Levels() const = 0;
    virtual float RemovedLowerLevels() const = 0;
    virtual std::int32_t ShuffleGroups() const = 0;
};

}  // namespace tessera
