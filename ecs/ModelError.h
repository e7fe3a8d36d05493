#pragma once

#include "platform/ecs/Error.h"

namespace tessera {

// The model's own error: a unique component set on a context that already has a holder.
class ModelError : public ecs::Error {
  public:
    using Error::Error;
};

}  // namespace tessera
