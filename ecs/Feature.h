#pragma once

#include <string_view>

#include "platform/ecs/Systems.h"

namespace tessera {

// The base of every system group. A name only labels the group in the code that makes it.
class Feature : public ecs::Systems {
  public:
    Feature() = default;
    explicit Feature(std::string_view /*name*/) {}
};

}  // namespace tessera
