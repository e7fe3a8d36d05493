#pragma once

#include <string_view>
#include <vector>

#include "app/services/audio/AudioRequests.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace engine {
class Host;
}

namespace tessera {

// Loads the player's mute choice into Muted and saves every change of it.
class MutedUserDataSystem final : public ecs::IInitializeSystem, public ecs::ReactiveSystem<AudioEntity> {
  public:
    // 1 while sound is off, 0 while it is on.
    static constexpr std::string_view Key = "Tessera.Audio.Muted";

    explicit MutedUserDataSystem(Contexts& contexts);

    // Sets Muted when the saved value is exactly 1.
    void Initialize() override;

  protected:
    bool Filter(AudioEntity* entity) override;
    void Execute(std::vector<AudioEntity*>& entities) override;

  private:
    AudioContext& _context;
};

// Mutes or unmutes the app and the game audio source whenever Muted changes.
class MuteAudioSystem final : public ecs::ReactiveSystem<AudioEntity> {
  public:
    explicit MuteAudioSystem(Contexts& contexts);

  protected:
    bool Filter(AudioEntity* entity) override;
    void Execute(std::vector<AudioEntity*>& entities) override;

  private:
    AudioContext& _context;
};

// Plays the Music clip on the Music source; an empty clip stops the source.
class MusicSystem final : public ecs::ReactiveSystem<AudioEntity> {
  public:
    explicit MusicSystem(Contexts& contexts);

  protected:
    bool Filter(AudioEntity* entity) override;
    void Execute(std::vector<AudioEntity*>& entities) override;
};

// Plays the frame's audio requests, each clip at most once per pass, and drops those made while
// muted. Its initialize step creates the AudioSourcePool.
class PlayAudioSystem final : public ecs::IInitializeSystem, public ecs::ReactiveSystem<AudioEntity> {
  public:
    // The pool makes its sources from the host's resource named by the game configuration's
    // PooledAudioSource, whose object must carry a SceneAudioSource.
    PlayAudioSystem(Contexts& contexts, engine::Host& host);

    void Initialize() override;

  protected:
    bool Filter(AudioEntity* entity) override;
    void Execute(std::vector<AudioEntity*>& entities) override;

  private:
    Contexts& _contexts;
    engine::Host& _host;
    std::vector<AudioClipHandle> _alreadyPlayed;  // empty between executions
};

// Every pass: deactivates the pooled sources that have finished playing, returns them to the pool
// and destroys their PooledAudioSource entities; the entity of a source destroyed meanwhile goes too.
class PushPooledAudioSourceToPoolSystem final : public ecs::IExecuteSystem {
  public:
    explicit PushPooledAudioSourceToPoolSystem(Contexts& contexts);

    void Execute() override;

  private:
    AudioContext& _context;
    ecs::Group<AudioEntity>& _pooled;
    std::vector<AudioEntity*> _buffer;
};

// The audio systems in their order: mute preference, mute, music, requests, pooled sources.
class AudioSystems final : public Feature {
  public:
    AudioSystems(Contexts& contexts, engine::Host& host);
};

}  // namespace tessera
