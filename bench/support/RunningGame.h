#pragma once

#include "app/config/ConfigLoader.h"
#include "platform/engine/Host.h"

namespace bench {

// The whole game on a manual clock with its real configuration, for a user who needs no consent:
// the app initialized, the game started, the first level started and its power bar sweeping.
// Made once per process, as the application is.
struct RunningGame {
    RunningGame();

    engine::ManualClock clock;
    engine::Host host{clock};
    tessera::Configs configs;
};

RunningGame& Game();

}  // namespace bench
