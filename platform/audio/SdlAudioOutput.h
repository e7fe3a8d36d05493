#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace audio {

// Plays what the mixer's sources play on the machine's sound device, through SDL2_mixer. The
// clips the sources only name are sound files in the sound folder, "<name>.wav", loaded on first use;
// a name without a readable file is logged once and stays silent.
//
// A source's own clip plays on a channel of its own (a new Play replaces it, looping as the source
// loops); every one-shot takes a free channel of its own; Stop halts both. Volumes are the events'
// volumes; pitch is not played (SDL2_mixer has no pitch). One output at a time; main thread only.
class SdlAudioOutput {
  public:
    // Throws std::runtime_error when there is no sound device.
    explicit SdlAudioOutput(const std::filesystem::path& soundDirectory);
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    ~SdlAudioOutput();

    // Plays a frame's events, in order (the mixer's log, before it is cleared), each at its source's
    // mute of the moment. Every source they name must still be alive.
    void Play(const std::vector<PlayEvent>& events);
    // Plays the mixer's events of the frame (before they are cleared) and follows its sources: the
    // events of sources destroyed meanwhile are dropped, whatever a destroyed source played stops,
    // and a source's mute reaches what it plays at once.
    void Play(const Mixer& mixer);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace audio
