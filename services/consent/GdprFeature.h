#pragma once

#include "ecs/Contexts.h"
#include "ecs/Feature.h"

namespace tessera {

// The player's consent decisions: the migration of older installs, then the loading and saving of
// the advertising, analytics and age decisions.
class GdprFeature final : public Feature {
  public:
    explicit GdprFeature(Contexts& contexts);
};

}  // namespace tessera
