/*
 * Describes a half-open range of indexes: 2 and 5 cover 2 to 4.
 */
#pragma once

#include <cstdint>

namespace tessera {

class ISceneConfig {
  public:
    virtual ~ISceneConfig() = default;

    virtual std::int32_t StartIndex() const = 0;
    virtual std::int32_t EndIndex() const = 0;  // exclusive
};

}  // namespace tessera
