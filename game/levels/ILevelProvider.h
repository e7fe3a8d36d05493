#pragma once

#include <cstdint>

namespace tessera {

// Makes the entities of a level.
class ILevelProvider {
  public:
    virtual ~ILevelProvider() = default;

    // Sets LevelCount.
    virtual void Initialize() = 0;
    // Creates the entities of the level with that content index.
    virtual void CreateLevel(std::int32_t contentIndex) = 0;
    // Retires the entities of the level being played.
    virtual void CleanUp() = 0;
};

}  // namespace tessera
