#pragma once

#include "app/config/ConfigLoader.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Host.h"

namespace bench {

// The whole game on a manual clock, its scenes and end of frame as the executable has them, with
// its real configuration, for a user who needs no consent: the app initialized, the game started,
// the first level started and its power bar sweeping. Made once per process, as the application is.
struct RunningGame {
    RunningGame();

    audio::Mixer mixer;  // before the host, whose objects carry the audio sources
    engine::ManualClock clock;
    engine::Host host{clock};
    tessera::Configs configs;
};

RunningGame& Game();

}  // namespace bench
