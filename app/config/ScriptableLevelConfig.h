/*
 * Holds the level settings read from an asset; nothing changes them after construction, so a
 * returned reference keeps its content while the object lives.
 */
#pragma once

#include "app/config/AssetValue.h"
#include "app/config/ILevelConfig.h"

namespace tessera {

class ScriptableLevelConfig final : public ILevelConfig {
  public:
    explicit ScriptableLevelConfig(const AssetValue& asset);

    const std::vector<std::string>& Levels() const override { return _levels; }
    float RemovedLowerLevels() const override { return _removedLowerLevels; }
    std::int32_t ShuffleGroups() const override { return _shuffleGroups; }

  private:
    std::vector<std::string> _levels;
    // From 0 up to but not including 1.
    float _removedLowerLevels = 0.0f;
    std::int32_t _shuffleGroups = 0;
};

}  // namespace tessera
