/*
 * Builds Audio request entities for the app, game or a pooled source, which PlayAudioSystem later
 * plays. The pooled path also takes a source out of the pool, wakes its scene object and records
 * it on a second entity, from which PushPooledAudioSourceToPoolSystem returns it. A request is
 * created even when no pooled source could be had.
 */
#include "app/services/audio/AudioRequests.h"

#include "app/services/audio/SceneAudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"

namespace tessera {

namespace {

AudioEntity* CreateAudio(AudioContext& context, AudioClipHandle audioClip, AudioSourceHandle audioSource) {
    AudioEntity* request = context.CreateEntity();
    request->AddAudio(audioClip, audioSource);
    return request;
}

// A waiting source, or a new one when none waits; sources destroyed while they waited are dropped.
AudioSourceHandle TakeLiveSource(ecs::ObjectPool<AudioSourceHandle>& pool) {
    // Each Get takes one waiting handle out, so the loop ends: with two destroyed sources ahead of
    // a live one, the third is returned. The Get below finds the pool empty and so makes a source,
    // which may itself be null.
    while (pool.count() > 0) {
        if (AudioSourceHandle source = pool.Get())
            return source;
    }
    return pool.Get();
}

AudioSourceHandle TakePooledSource(AudioContext& context) {
    const logging::Logger& logger = logging::GetLogger("PooledAudioContextExtenstion");
    if (!context.hasAudioSourcePool() || context.audioSourcePool().Value == nullptr) {
        logger.Error("There is no audio source pool; the sound plays nowhere");
        return nullptr;
    }
    AudioSourceHandle source = TakeLiveSource(*context.audioSourcePool().Value);
    if (!source) {
        logger.Error("The audio source pool made no source; the sound plays nowhere");
        return nullptr;
    }
    // Undoes the deactivation done when the source was last returned to the pool.
    if (SceneAudioSource* carrier = SceneAudioSource::Of(*source.get()))
        carrier->sceneObject().SetActive(true);
    // Without this entity the source would not go back to the pool.
    context.CreateEntity()->AddPooledAudioSource(source);
    return source;
}

}  // namespace

AudioEntity* AppAudioContextExtenstion::CreateAppAudio(AudioContext& context, AudioClipHandle audioClip) {
    return CreateAudio(context, audioClip, context.appAudioSource().Value);
}

AudioEntity* GameAudioContextExtenstion::CreateGameAudio(AudioContext& context, AudioClipHandle audioClip) {
    return CreateAudio(context, audioClip, context.gameAudioSource().Value);
}

AudioEntity* PooledAudioContextExtenstion::CreatePooledAudio(AudioContext& context, AudioClipHandle audioClip) {
    AudioSourceHandle audioSource = nullptr;
    return CreatePooledAudio(context, audioClip, audioSource);
}

AudioEntity* PooledAudioContextExtenstion::CreatePooledAudio(AudioContext& context, AudioClipHandle audioClip,
                                                             AudioSourceHandle& audioSource) {
    audioSource = TakePooledSource(context);
    // With a null source the request still exists, and PlayAudioSystem skips it.
    return CreateAudio(context, audioClip, audioSource);
}

}  // namespace tessera
