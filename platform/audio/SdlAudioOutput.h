#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

namespace audio {

// Plays what the mixer's sources play on the machine's sound device, through SDL2_mixer. The
// clips the sources only name are sound files in the sound folder. Throws std::runtime_error when
// there is no sound device.
class SdlAudioOutput {
  public:
    explicit SdlAudioOutput(const std::filesystem::path& soundDirectory);
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    ~SdlAudioOutput();

    // Plays a frame's events, in order (the mixer's log, before it is cleared).
    void Play(const std::vector<PlayEvent>& events);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace audio
