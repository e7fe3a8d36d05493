#pragma once

#include <stdexcept>

namespace tessera {

// A configuration that cannot be read or is not sound; start-up cannot go on without it.
class ConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace tessera
