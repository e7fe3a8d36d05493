#pragma once

#include <string>

#include "ecs/Contexts.h"

namespace audio {
class ClipRegistry;
}

namespace tessera {

// Sounds by clip name: the App sounds of the widgets (the clip names of the theme's style records)
// and the game's own.
class UiSounds {
  public:
    UiSounds() = delete;

    // Where the names are looked up; until one is given every request is for no clip (silence).
    static void UseClips(const audio::ClipRegistry* clips);

    // A request to play the named clip on the App audio source; null, with the error logged, when
    // there is no App audio source. A name the clips lack is logged once and requests no clip.
    static AudioEntity* RequestAppSound(const std::string& sound);
    // The same on the GameAudioSource.
    static AudioEntity* RequestGameSound(const std::string& sound);
};

}  // namespace tessera
