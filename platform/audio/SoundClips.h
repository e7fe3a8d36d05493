#pragma once

#include <filesystem>

#include "platform/audio/AudioClip.h"

namespace audio {

// The clips of the sound folder, one for every readable "<name>.wav" in it, with that file's length,
// rate and channels as its header gives them (the samples are not read); a file that cannot be read is
// logged and left out.
ClipRegistry LoadSoundClips(const std::filesystem::path& soundDirectory);

}  // namespace audio
