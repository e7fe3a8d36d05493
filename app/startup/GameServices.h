#pragma once

#include "ecs/Contexts.h"

namespace tessera {

// The game's share of the service start-up.
struct GameServices {
    // Creates RandomService::Game, seeded with one Int() of RandomService::App, which must exist.
    static void Initialize(Contexts& contexts);
};

}  // namespace tessera
