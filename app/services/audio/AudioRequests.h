#pragma once

#include "ecs/Contexts.h"

namespace tessera {

// The clips that audio requests point to, and the handles of their sources, which read as empty
// once the source is destroyed.
using AudioClipHandle = decltype(AudioComponent::AudioClip);
using AudioSourceHandle = decltype(AudioComponent::AudioSource);

// Sound is requested through one-frame Audio entities; the caller may add Volume or Pitch to the
// returned entity in the same frame.
class AppAudioContextExtenstion {
  public:
    AppAudioContextExtenstion() = delete;

    // A request to play `audioClip` on the AppAudioSource.
    static AudioEntity* CreateAppAudio(AudioContext& context, AudioClipHandle audioClip);
};

class GameAudioContextExtenstion {
  public:
    GameAudioContextExtenstion() = delete;

    // A request to play `audioClip` on the GameAudioSource.
    static AudioEntity* CreateGameAudio(AudioContext& context, AudioClipHandle audioClip);
};

class PooledAudioContextExtenstion {
  public:
    PooledAudioContextExtenstion() = delete;

    // Takes a source from the AudioSourcePool (dropping those destroyed while they waited),
    // activates its scene object, keeps it on a new PooledAudioSource entity until it has finished
    // playing, and returns a request to play `audioClip` on it. Without a pool, or when the pool
    // makes no source, the error is logged and the request has no source, so it plays nothing.
    static AudioEntity* CreatePooledAudio(AudioContext& context, AudioClipHandle audioClip);
    // The same, handing out the source (null when there is none).
    static AudioEntity* CreatePooledAudio(AudioContext& context, AudioClipHandle audioClip,
                                          AudioSourceHandle& audioSource);
};

}  // namespace tessera
