#pragma once

#include <string>
#include <string_view>

#include "platform/ecs/Systems.h"

namespace tessera {

// The base of every system group; a named one is listed by its name.
class Feature : public ecs::Systems {
  public:
    Feature() = default;
    explicit Feature(std::string_view name) : ecs::Systems(std::string(name)) {}
};

}  // namespace tessera
